#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

void RegisterFontSubstitutes() {
  struct Substitute {
    const char16_t* face;
    QStringList standIns;
  };
  const Substitute substitutes[] = {
      {u"Terminal",
       {QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Monospace")}},
      {u"ＭＳ ゴシック", {QStringLiteral("IPAGothic"), QStringLiteral("Monospace")}},
      {u"ＭＳ Ｐゴシック",
       {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Sans Serif")}},
  };
  for (const Substitute& s : substitutes) {
    const QString face = QString::fromUtf16(s.face);
    if (!QFontDatabase::hasFamily(face)) QFont::insertSubstitutions(face, s.standIns);
  }
}

}  // namespace platform
