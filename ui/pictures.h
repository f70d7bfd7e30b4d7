// The program's pictures, drawn in code: list-item pictures, page icons and the welcome logo.
#pragma once

#include <QPixmap>

namespace Pictures {

// 32 x 32: a data table, the picture of profile items (the form's "Icon").
QPixmap ProfileItem();
// 16 x 16: a small curve, equation items and plain report lines.
QPixmap EquationItem();
// 16 x 16: a value marker, report lines that hold a value.
QPixmap ValueItem();

// 48 x 48 page icons of the start page.
QPixmap DataEntry();
QPixmap PrimaryModels();
QPixmap SecondaryModels();
QPixmap Development();
QPixmap Settings();
QPixmap Help();
QPixmap Close();

// 24 x 24 command pictures.
QPixmap Plus();
QPixmap Minus();
QPixmap AddSource();
QPixmap Syntax();

// The logo of the welcome panel and the help page (size x size).
QPixmap Logo(int size);

}  // namespace Pictures
