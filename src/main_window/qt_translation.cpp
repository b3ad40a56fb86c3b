/*
 * Installs Qt's own translation into the application, either at once or through a window's event
 * filter that waits for the first paint and then deletes itself.
 */
#include "main_window/qt_translation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <memory>

QTranslator* LoadQtTranslation(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  // The application deletes the translator from here on, so the unique_ptr lets go of it below.
  translator->setParent(QCoreApplication::instance());
  return translator.release();
}

namespace {

// Waits for the window's first paint, then loads in the next turn of the
// event loop and goes.
class AfterFirstPaint : public QObject {
 public:
  explicit AfterFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      watched->removeEventFilter(this);
      // The paint is still undelivered here; the zero timer lets it finish first, and is dropped
      // if the window takes this object with it.
      QTimer::singleShot(0, this, [this] {
        LoadQtTranslation(QLocale());
        deleteLater();
      });
    }
    return false;
  }

 private:
  bool done_ = false;
};

}  // namespace

void LoadQtTranslationAfterFirstPaint(QWidget* window) { new AfterFirstPaint(window); }
