#include "main_window/common_dialog_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>

#include "dialogs/next_answer.h"

namespace CommonDialog {
namespace {

// "*.*" means every file, as the filter string's own platform has it; Qt's
// pattern would need a dot in the name.
QString QtPattern(const QString& pattern) {
  return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

// Qt reads the patterns from the last parenthesised part of a name filter. The
// label goes first, unchanged, and the dialog is told to hide that part, so
// the user sees the label exactly as the filter string gives it.
QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  for (const FilterChoice& choice : ParseFilter(filter)) {
    QStringList patterns;
    for (const QString& p : choice.patterns) patterns << QtPattern(p);
    out << choice.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

// Icons and types from the name alone. Qt's own provider asks the MIME
// database, which reads a file's first bytes where the name leaves its type
// open; a file such as /proc/kmsg or a device never ends that read, and the
// dialog asks on the user-interface thread.
class NameOnlyIconProvider final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override {
    return QFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QFileIconProvider::type(info);  // folders, drives: no read
    const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }

 private:
  QMimeDatabase mimes_;
};

// The dialogs' file system model reads through the provider on a thread of its
// own until the model is gone, so the provider lives as long as the program.
QAbstractFileIconProvider* IconProvider() {
  static NameOnlyIconProvider provider;
  return &provider;
}

// Qt reads double quotes in the name field as a list of names ("a" "b"), so a
// name with a quote would write another file. This dialog takes such a name
// whole, as typed, relative to the folder shown; every other name goes Qt's
// usual way (a "~" for the home folder, a folder name opening the folder).
class FileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The path chosen: the name as typed where Qt would have split it.
  QString ChosenPath() const { return typed_.isEmpty() ? selectedFiles().value(0) : typed_; }

  void accept() override {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = edit != nullptr ? edit->text() : QString();
    if (!text.contains(u'"')) {
      QFileDialog::accept();
      return;
    }
    QString path = text;
    if (path.startsWith(QLatin1String("~/")))
      path = QDir::homePath() + path.mid(1);
    else if (QFileInfo(path).isRelative())
      path = directory().absolutePath() + QLatin1Char('/') + path;
    if (QFileInfo(path).isDir()) {
      setDirectory(path);
      edit->clear();
      return;
    }
    typed_ = path;
    QDialog::accept();
  }

 private:
  QString typed_;
};

// The folder a dialog opens in: the user's home folder, then the folder of
// the last file read or written.
QString& LastFolder() {
  static QString folder;
  return folder;
}

QString StartFolder() {
  const QString& last = LastFolder();
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

std::optional<QString> Show(QWidget* parent, bool save, const QString& title,
                            const QString& filter) {
  if (const auto preset = NextAnswer<FileAnswer>::Take()) {
    if (!preset->path || preset->path->isEmpty()) return std::nullopt;
    return preset->path;
  }
  FileDialog dialog(parent);
  SetUpFileDialog(dialog, save, title, filter);
  dialog.setDirectory(StartFolder());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.ChosenPath();
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

std::vector<FilterChoice> ParseFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  std::vector<FilterChoice> choices;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    choices.push_back({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
  return choices;
}

void SetUpFileDialog(QFileDialog& dialog, bool save, const QString& title, const QString& filter) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setWindowTitle(title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Any name may be typed, existing or not; the command reports what fails.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QtNameFilters(filter));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setIconProvider(IconProvider());
  dialog.selectFile(QString());
}

void RememberFolderOf(const QString& path) { LastFolder() = QFileInfo(path).absolutePath(); }

void ForgetFolderForTest() { LastFolder().clear(); }

std::optional<QString> ShowOpen(QWidget* parent, const QString& title, const QString& filter) {
  return Show(parent, false, title, filter);
}

std::optional<QString> ShowSave(QWidget* parent, const QString& title, const QString& filter) {
  return Show(parent, true, title, filter);
}

}  // namespace CommonDialog
