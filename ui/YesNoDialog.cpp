/*
 * Either handler runs before Close, so it acts while the window is still open.
 */
#include "ui/YesNoDialog.h"

void YesNoDialog::OnYesClick() {
  if (onYesClick) {
    onYesClick();
  }
  Close();
}

void YesNoDialog::OnNoClick() {
  if (onNoClick) {
    onNoClick();
  }
  Close();
}
