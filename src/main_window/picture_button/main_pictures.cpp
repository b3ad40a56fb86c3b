/*
 * Turns a button number into a finished PictureButton from its row in kMainButtons, with the up
 * picture loaded at once and the down picture left to a callback.
 */
#include "main_window/picture_button/main_pictures.h"

#include <QGuiApplication>

#include "main_window/picture_button/picture_button.h"
#include "main_window/picture_button/picture_file.h"

QPixmap MainPicture(const QString& holderName) {
  return LoadPicture(QStringLiteral(":/pictures/") + holderName, qApp->devicePixelRatio());
}

QString MainButtonAccessibleName(int number) {
  // Numbers start at 1 and the table at 0; at() throws for 0 or 10 instead of reading outside it.
  const MainButtonInfo& info = kMainButtons.at(static_cast<std::size_t>(number - 1));
  const QString key = number == 9 ? QStringLiteral("Esc") : QStringLiteral("F%1").arg(number);
  return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(info.tooltip), key);
}

PictureButton* NewMainButton(QWidget* parent, int number) {
  const MainButtonInfo& info = kMainButtons.at(static_cast<std::size_t>(number - 1));
  // The constructor sets the tooltip as accessible name and clears any loader, so both calls below
  // must follow it.
  auto* button = new PictureButton(parent, QString::fromLatin1(info.objectName),
                                   MainPicture(QString::fromLatin1(info.upHolder)), QPixmap(),
                                   QString::fromUtf8(info.tooltip));
  // Read out with the key that does the same.
  button->setAccessibleName(MainButtonAccessibleName(number));
  // The down picture is read at the first press.
  button->SetDownPictureOnFirstUse(
      [holder = QString::fromLatin1(info.downHolder)] { return MainPicture(holder); });
  return button;
}
