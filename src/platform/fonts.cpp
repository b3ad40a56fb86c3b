#include "platform/fonts.h"

#include <QFont>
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
  // Qt tries a face itself before any of its substitutes, so a platform that
  // has the face still draws with it. Registering without asking whether the
  // face exists spares start-up the loading of the whole font list, which only
  // the first text drawn needs.
  for (const Substitute& s : substitutes)
    QFont::insertSubstitutions(QString::fromUtf16(s.face), s.standIns);
}

}  // namespace platform
