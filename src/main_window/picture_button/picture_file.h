#pragma once

#include <QPixmap>
#include <QString>

// Loads the picture at `path` (a resource or a file) for screens whose device
// pixel ratio is `ratio`. From 1.5 upward the picture drawn at twice the size
// is taken instead when one lies beside it: the same name with "@2x" before
// the extension, or at the end of a name without one ("LL_Up@2x" beside
// "LL_Up", "a@2x.png" beside "a.png"), exactly twice as wide and as high. It
// then carries the device pixel ratio 2, so it takes the same room as the
// plain picture and the layout keeps its sizes. Below 1.5 the plain picture
// scaled up looks better than the fine one scaled down.
// The resources it reads from (pictures and icon) are registered first.
QPixmap LoadPicture(const QString& path, qreal ratio);

// Registers the program's resources (compiled into the static library) once;
// whatever reads them without LoadPicture calls it first.
void RegisterPictureResources();
