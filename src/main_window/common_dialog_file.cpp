#include "main_window/common_dialog_file.h"

#include <QDir>
#include <QFileDialog>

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

std::optional<QString> Show(QWidget* parent, bool save, const QString& title,
                            const QString& filter) {
  if (const auto preset = NextAnswer<FileAnswer>::Take()) {
    if (!preset->path || preset->path->isEmpty()) return std::nullopt;
    return preset->path;
  }
  QFileDialog dialog(parent);
  SetUpFileDialog(dialog, save, title, filter);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().value(0);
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
  dialog.selectFile(QString());
}

std::optional<QString> ShowOpen(QWidget* parent, const QString& title, const QString& filter) {
  return Show(parent, false, title, filter);
}

std::optional<QString> ShowSave(QWidget* parent, const QString& title, const QString& filter) {
  return Show(parent, true, title, filter);
}

}  // namespace CommonDialog
