#pragma once

// Places the dialog controller, with a window template for every kind of dialog, among the
// long-lived objects of the first scene (once: it survives scene loads).
void buildDialogObjects();
