// SPDX-License-Identifier: MIT
#pragma once

class MainWindow;

// From now on, the first change of the window's settings that cannot be
// saved (or one that could not be before) is told to the user, once, in a
// warning that names the settings file.
void TellWhenSettingsAreNotSaved(MainWindow& dlg);
