/*
 * Simulates a full disk for SQLite by putting a shim in front of the default VFS. Opening a file
 * wraps the real file in a ShimFile, and file and VFS calls are forwarded to the real one, except
 * that writes and growth of shared memory fail while the full flag is set. FullDisk installs the
 * shim as the default VFS when constructed and restores the former default when destroyed; fill
 * and makeRoom flip the flag in between. One static State is shared by all of these, so just one
 * FullDisk may exist at a time.
 */
#include "tests/platform/prefs/FullDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <stdexcept>

namespace orb::test {
namespace {

struct State {
  // The default VFS from before the shim was registered; calls end up here.
  sqlite3_vfs* real = nullptr;
  // SQLite keeps a pointer to this while it is registered, so it must live in static storage and
  // not in the FullDisk object.
  sqlite3_vfs shim{};
  // Read at each call, so a change also affects files that are already open.
  bool full = false;
  bool active = false;
};

State& state() {
  static State s;
  return s;
}

sqlite3_vfs* real() {
  return state().real;
}

// The shim's file: its own header, then the default VFS's file in the same allocation.
struct ShimFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, and the casts rely on it
  // being the address of the whole ShimFile.
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file)->inner;
}

// Needs a file whose inner open set its methods; vfsOpen gives the shim its own methods only in
// that case.
const sqlite3_io_methods& innerMethods(sqlite3_file* file) {
  return *inner(file)->pMethods;
}

int failFull(int code) {
  // Leaves errno as a real write to a full disk would, for code that looks there for the cause.
  errno = ENOSPC;
  return code;
}

int fileClose(sqlite3_file* file) {
  return innerMethods(file).xClose(inner(file));
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return innerMethods(file).xRead(inner(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Refused before the real file is touched, so nothing is written in part. Overwriting existing
  // bytes fails too, since offset and size are not looked at.
  if (state().full) {
    return failFull(SQLITE_FULL);
  }
  return innerMethods(file).xWrite(inner(file), buffer, amount, offset);
}

// Not affected by a full disk, as are reading, syncing, locking and closing.
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  return innerMethods(file).xTruncate(inner(file), size);
}

int fileSync(sqlite3_file* file, int flags) {
  return innerMethods(file).xSync(inner(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  return innerMethods(file).xFileSize(inner(file), size);
}

int fileLock(sqlite3_file* file, int level) {
  return innerMethods(file).xLock(inner(file), level);
}

int fileUnlock(sqlite3_file* file, int level) {
  return innerMethods(file).xUnlock(inner(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved) {
  return innerMethods(file).xCheckReservedLock(inner(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument) {
  return innerMethods(file).xFileControl(inner(file), operation, argument);
}

int fileSectorSize(sqlite3_file* file) {
  return innerMethods(file).xSectorSize(inner(file));
}

int fileDeviceCharacteristics(sqlite3_file* file) {
  return innerMethods(file).xDeviceCharacteristics(inner(file));
}

// A region that does not exist yet must be allocated on disk, which a full disk refuses; one
// that exists is mapped as usual.
int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  if (!state().full) {
    return innerMethods(file).xShmMap(inner(file), region, size, extend, memory);
  }
  // Asks with extend 0, so the real VFS maps a region that exists but does not create one.
  const int code = innerMethods(file).xShmMap(inner(file), region, size, 0, memory);
  // Success with a null pointer means that the region does not exist. That is an error only if the
  // caller wanted it created; a caller that passed extend 0 gets the null answer unchanged.
  if (code == SQLITE_OK && *memory == nullptr && extend != 0) {
    return failFull(SQLITE_IOERR_SHMSIZE);
  }
  return code;
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags) {
  return innerMethods(file).xShmLock(inner(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file* file) {
  innerMethods(file).xShmBarrier(inner(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
  return innerMethods(file).xShmUnmap(inner(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
  return innerMethods(file).xFetch(inner(file), offset, amount, pointer);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
  return innerMethods(file).xUnfetch(inner(file), offset, pointer);
}

// The entries are matched by position, so their order must be that of sqlite3_io_methods. Version
// 3 tells SQLite that the shared memory calls and, at the end, fetch and unfetch are present.
constexpr sqlite3_io_methods kFileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // SQLite calls xClose only on files whose pMethods is set, so it stays null until there is
  // something to close.
  shim->base.pMethods = nullptr;
  // The real file's space starts right behind the header, in the room that szOsFile reserved for
  // it.
  shim->inner = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->inner->pMethods = nullptr;
  const int code = real()->xOpen(real(), name, shim->inner, flags, outFlags);
  // Tests the methods and not the result code: a failed open may still set them, and SQLite must
  // then be able to close the inner file through the shim.
  if (shim->inner->pMethods != nullptr) {
    shim->base.pMethods = &kFileMethods;
  }
  return code;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
  // Passes the real VFS as the first argument, not the shim, because the function may read its own
  // data from it. The forwarding functions below do the same.
  return real()->xDelete(real(), name, syncDirectory);
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
  return real()->xAccess(real(), name, flags, result);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real()->xFullPathname(real(), name, size, out);
}

void* vfsDlOpen(sqlite3_vfs*, const char* name) {
  return real()->xDlOpen(real(), name);
}

void vfsDlError(sqlite3_vfs*, int size, char* message) {
  real()->xDlError(real(), size, message);
}

// Returns a pointer to a function without declared parameters, as xDlSym is declared in SQLite.
void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))() {
  return real()->xDlSym(real(), library, symbol);
}

void vfsDlClose(sqlite3_vfs*, void* library) {
  real()->xDlClose(real(), library);
}

int vfsRandomness(sqlite3_vfs*, int size, char* out) {
  return real()->xRandomness(real(), size, out);
}

int vfsSleep(sqlite3_vfs*, int microseconds) {
  return real()->xSleep(real(), microseconds);
}

int vfsCurrentTime(sqlite3_vfs*, double* now) {
  return real()->xCurrentTime(real(), now);
}

// The error that SQLite keeps with an I/O error; the default VFS reads errno at that point.
int vfsGetLastError(sqlite3_vfs*, int size, char* message) {
  return state().full ? ENOSPC : real()->xGetLastError(real(), size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
  return real()->xCurrentTimeInt64(real(), now);
}

}  // namespace

FullDisk::FullDisk() {
  State& s = state();
  if (s.active) {
    throw std::logic_error("FullDisk: only one may exist at a time");
  }
  // Must come before the shim is registered. Afterwards the default would be the shim itself, and
  // its calls would forward to themselves without end.
  s.real = sqlite3_vfs_find(nullptr);
  // Clears what an earlier FullDisk and SQLite's list of VFSes left in the struct.
  s.shim = sqlite3_vfs{};
  // Version 2 is what makes SQLite use xCurrentTimeInt64; the system call hooks of version 3 are
  // not provided.
  s.shim.iVersion = 2;
  // SQLite allocates this many bytes per file, so it must hold the shim's header and the real
  // VFS's file behind it.
  s.shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
  s.shim.mxPathname = s.real->mxPathname;
  s.shim.zName = "orb-full-disk";
  s.shim.xOpen = vfsOpen;
  s.shim.xDelete = vfsDelete;
  s.shim.xAccess = vfsAccess;
  s.shim.xFullPathname = vfsFullPathname;
  s.shim.xDlOpen = vfsDlOpen;
  s.shim.xDlError = vfsDlError;
  s.shim.xDlSym = vfsDlSym;
  s.shim.xDlClose = vfsDlClose;
  s.shim.xRandomness = vfsRandomness;
  s.shim.xSleep = vfsSleep;
  s.shim.xCurrentTime = vfsCurrentTime;
  s.shim.xGetLastError = vfsGetLastError;
  s.shim.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  // The 1 makes the shim the default, so connections opened without naming a VFS go through it.
  if (sqlite3_vfs_register(&s.shim, 1) != SQLITE_OK) {
    throw std::runtime_error("FullDisk: cannot register the VFS");
  }
  s.full = false;
  // Set last, so a failed registration does not block a later attempt.
  s.active = true;
}

FullDisk::~FullDisk() {
  State& s = state();
  sqlite3_vfs_unregister(&s.shim);
  // The real VFS was registered the whole time; registering it again with 1 makes it the default
  // once more.
  sqlite3_vfs_register(s.real, 1);
  s.full = false;
  s.active = false;
}

void FullDisk::fill() {
  // Takes effect at the next write or shared memory request; what was written before stays
  // readable.
  state().full = true;
}

void FullDisk::makeRoom() {
  state().full = false;
}

}  // namespace orb::test
