#pragma once

namespace orb::test {

// A SQLite VFS over the default one that fails like a disk that is full: while `fill()` is in
// force, every write fails with SQLITE_FULL and every growth of a "-shm" file with
// SQLITE_IOERR_SHMSIZE, both with the system error ENOSPC, as the default VFS reports them on a
// full filesystem. Creating, reading and deleting files still work, as they do there. It is the
// default VFS while it lives, so every connection opened meanwhile goes through it. One at a
// time.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void fill();
  void makeRoom();
};

}  // namespace orb::test
