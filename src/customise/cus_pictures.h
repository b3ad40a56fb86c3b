#pragma once

#include <QPixmap>
#include <QString>

// The style dialog's own pictures by holder name ("Input_Up", "Input_Dw",
// "Del_Up", "Del_Dw"), 28 x 14 pixels each. They are kept apart from the main
// window's pictures, whose "Del_Up" is another, larger picture. An unknown
// name gives a null pixmap.
QPixmap StyCusPicture(const QString& holderName);
