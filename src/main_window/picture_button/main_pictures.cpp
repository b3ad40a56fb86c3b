#include "main_window/picture_button/main_pictures.h"

#include "main_window/picture_button/picture_button.h"

// The pictures are compiled into the static library; its resources must be
// registered by hand before the first picture is loaded. The macro has to be
// used outside any namespace.
static void RegisterPictureResources() { Q_INIT_RESOURCE(resources); }

QPixmap MainPicture(const QString& holderName) {
  static const bool registered = (RegisterPictureResources(), true);
  (void)registered;
  // Naming the format spares the reader asking every image plugin whether it
  // knows the data.
  return QPixmap(QStringLiteral(":/pictures/") + holderName, "PNG");
}

PictureButton* NewMainButton(QWidget* parent, int number) {
  const MainButtonInfo& info = kMainButtons.at(static_cast<std::size_t>(number - 1));
  auto* button = new PictureButton(parent, QString::fromLatin1(info.objectName),
                                   MainPicture(QString::fromLatin1(info.upHolder)), QPixmap(),
                                   QString::fromUtf8(info.tooltip));
  // The down picture is read at the first press.
  button->SetDownPictureOnFirstUse(
      [holder = QString::fromLatin1(info.downHolder)] { return MainPicture(holder); });
  return button;
}
