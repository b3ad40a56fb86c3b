#include "main_window/common_dialog_font.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>

#include "dialogs/next_answer.h"

namespace CommonDialog {

std::unique_ptr<QFontDialog> CreateFontDialog(QWidget* parent, const QFont& preset) {
  auto dialog = std::make_unique<QFontDialog>(parent);
  // The platform's own dialog differs from desktop to desktop and may offer
  // colours and effects; Qt's dialog is the same everywhere.
  dialog->setOption(QFontDialog::DontUseNativeDialog);
  // Underline and strike-out are not part of the page font: the group that
  // offers them (the only one with check boxes) is hidden. The sample beside
  // it keeps the height the two shared, or it would shrink to nothing.
  QGroupBox* effects = nullptr;
  QGroupBox* sample = nullptr;
  for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
    if (!group->findChildren<QCheckBox*>().isEmpty()) effects = group;
    if (group->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) sample = group;
  }
  if (effects != nullptr) {
    if (sample != nullptr) sample->setMinimumHeight(effects->sizeHint().height());
    effects->hide();
  }
  dialog->setCurrentFont(preset);
  return dialog;
}

FontResult ShowFont(QWidget* parent, const QFont& preset) {
  const std::unique_ptr<QFontDialog> dialog = CreateFontDialog(parent, preset);
  FontResult result{dialog->currentFont(), std::nullopt};
  if (const auto answer = NextAnswer<FontAnswer>::Take()) {
    if (answer->ok) result.chosen = answer->font.value_or(result.shown);
    return result;
  }
  if (dialog->exec() == QDialog::Accepted) result.chosen = dialog->selectedFont();
  return result;
}

}  // namespace CommonDialog
