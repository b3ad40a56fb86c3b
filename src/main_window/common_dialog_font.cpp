#include "main_window/common_dialog_font.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <cstdlib>
#include <limits>
#include <memory>

#include "dialogs/next_answer.h"

namespace CommonDialog {

QString MatchingStyle(const QString& family, bool bold, bool italic) {
  // Nearest weight first; a slant that differs counts more than any weight,
  // a width other than the normal one (condensed and the like) more than a
  // weight as well; among equals the shortest name, the plainest.
  QString best;
  int bestScore = std::numeric_limits<int>::max();
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool slanted = QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
    int score =
        std::abs(QFontDatabase::weight(family, style) - (bold ? QFont::Bold : QFont::Normal));
    if (slanted != italic) score += 100000;
    for (const char* width : {"Condensed", "Expanded", "Narrow", "Wide", "Compressed"})
      if (style.contains(QLatin1String(width), Qt::CaseInsensitive)) score += 10000;
    if (score < bestScore || (score == bestScore && style.size() < best.size())) {
      best = style;
      bestScore = score;
    }
  }
  return best;
}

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
  // Qt's dialog picks a style by its name, and the first of the list when
  // the face has no style of that name (for an upright font often an
  // oblique or condensed one): the style is chosen by weight and slant
  // instead, at the start and whenever another face is picked.
  QFont shown = preset;
  const QString style = MatchingStyle(preset.family(), preset.bold(), preset.italic());
  if (!style.isEmpty()) shown.setStyleName(style);
  dialog->setCurrentFont(shown);
  auto last = std::make_shared<QFont>(dialog->currentFont());
  QFontDialog* d = dialog.get();
  QObject::connect(d, &QFontDialog::currentFontChanged, d, [d, last](const QFont& font) {
    const bool otherFace = font.family() != last->family();
    const QString wanted =
        otherFace ? MatchingStyle(font.family(), last->bold(), last->italic()) : QString();
    *last = font;
    if (wanted.isEmpty() || wanted == font.styleName()) return;
    QFont matching = font;
    matching.setStyleName(wanted);
    d->setCurrentFont(matching);  // comes back here with the same face
  });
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
