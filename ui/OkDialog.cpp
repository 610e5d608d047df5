/*
 * The handler runs before Close, so it acts while the window is still open.
 */
#include "ui/OkDialog.h"

void OkDialog::OnOkClick() {
  if (onOkClick) {
    onOkClick();
  }
  Close();
}
