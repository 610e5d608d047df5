#pragma once

#include <cstdint>

// The kinds of dialog window; the value indexes the dialog controller's templates.
enum class DialogType : std::int32_t {
  YesNo = 0,
  Ok = 2,
  Incen = 3,
};
