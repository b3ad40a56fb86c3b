#pragma once

#include <QLocale>

class QTranslator;
class QWidget;

// Qt's own texts (the text boxes' right-button menu, the file and font
// dialogs) in the user's language: Qt's translation for `locale`, from Qt's
// translations folder, is installed into the application. Returns
// the translator (the application's), or nullptr when Qt has none for the
// language: Qt's texts then stay English.
QTranslator* LoadQtTranslation(const QLocale& locale);

// Loads the translation for the system's locale once `window` has painted
// for the first time: Qt's texts appear only in menus and dialogs opened
// later, and the first paint does not wait for the file.
void LoadQtTranslationAfterFirstPaint(QWidget* window);
