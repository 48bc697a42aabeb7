#pragma once
// What a screen reader says for a list box (QComboBox): its label, not its value. Qt names a
// list box on Linux by its current text, so that a list of formats is read as "csv" and not as
// "Источник"; with this, its name is its accessible name or else the text of the label whose
// buddy it is, as for every other control, and its value stays the current text.

namespace ui {

// Makes it so for every list box of the program; the second and later calls do nothing.
void InstallAccessibleNames();

} // namespace ui
