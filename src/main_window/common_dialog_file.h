#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QFileDialog;
class QWidget;

// The main window's common dialogs: the file part (open and save).
namespace CommonDialog {

// The one filter string of the text file commands: "label|pattern" pairs, the
// first pair the default choice.
inline constexpr const char* kTextFileFilter = "ﾃｷｽﾄ文書(*.TXT)|*.TXT|すべてのﾌｧｲﾙ(*.*)|*.*";

// What the user chose in a file dialog: a path, or nothing when cancelled.
struct FileAnswer {
  std::optional<QString> path;
  static FileAnswer Cancel() { return {}; }
  static FileAnswer Path(QString p) { return {std::move(p)}; }
};

// One choice of a filter string: the label the dialog shows and the patterns
// it matches, separated by ";" in the string.
struct FilterChoice {
  QString label;
  QStringList patterns;
};

// Splits a "label|pattern|label|pattern" string into its choices; a label
// without its pattern is dropped.
std::vector<FilterChoice> ParseFilter(const QString& filter);

// Builds the dialog with the given title and filter string: Qt's own dialog on
// every platform, an empty file name, no default extension, no overwrite
// question, no check that the file exists, icons and types told from the
// names alone (no file is opened to tell its type). Patterns match without regard to
// case, and "*.*" matches every file, names without a dot included.
// Exposed so a test can look at what the user would see.
void SetUpFileDialog(QFileDialog& dialog, bool save, const QString& title, const QString& filter);

// Shows the open or save dialog modally, in the user's home folder or, once a
// file has been read or written (RememberFolderOf), in that file's folder. The
// name typed is the file used, whatever characters it holds (double quotes
// included). A cancelled dialog and an empty file name both come back as no
// path. A preset NextAnswer<FileAnswer> is taken instead of showing anything.
std::optional<QString> ShowOpen(QWidget* parent, const QString& title, const QString& filter);
std::optional<QString> ShowSave(QWidget* parent, const QString& title, const QString& filter);

// The file at `path` has been read or written: the next dialog of this run
// opens in its folder. A test forgets it, so that dialogs open in the home
// folder again.
void RememberFolderOf(const QString& path);
void ForgetFolderForTest();

}  // namespace CommonDialog
