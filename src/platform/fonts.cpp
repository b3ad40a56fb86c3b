#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace platform {
namespace {

struct Substitute {
  QString face;
  QStringList standIns;
};

// The stand-ins as the platform's font list spells them (Qt keeps registered
// substitutes in lower case, which is no name to hand a widget or the font
// dialog).
const QList<Substitute>& Substitutes() {
#if defined(_WIN32)
  // Windows' own Japanese faces, by the names its font list gives them; a
  // Windows without them (a Japanese language pack not installed) still
  // finds IPA's if the user has those.
  static const QList<Substitute> substitutes = {
      {QStringLiteral("Terminal"),
       {QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
        QStringLiteral("IPAGothic"), QStringLiteral("Consolas")}},
      {QStringLiteral("ＭＳ ゴシック"),
       {QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
        QStringLiteral("IPAGothic")}},
      {QStringLiteral("ＭＳ Ｐゴシック"),
       {QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic"), QStringLiteral("Meiryo"),
        QStringLiteral("IPAPGothic")}},
  };
#else
  static const QList<Substitute> substitutes = {
      {QStringLiteral("Terminal"),
       {QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Monospace")}},
      {QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic"), QStringLiteral("Monospace")}},
      {QStringLiteral("ＭＳ Ｐゴシック"),
       {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Sans Serif")}},
  };
#endif
  return substitutes;
}

}  // namespace

void RegisterFontSubstitutes() {
  // Qt tries a face itself before any of its substitutes, so a platform that
  // has the face still draws with it. Registering without asking whether the
  // face exists spares start-up the loading of the whole font list, which only
  // the first text drawn needs.
  for (const Substitute& s : Substitutes()) QFont::insertSubstitutions(s.face, s.standIns);
}

QString DrawnFamily(const QString& face) {
  // Fonts are only made on the thread of the windows, so one cache serves.
  static QHash<QString, QString> drawn;
  const auto known = drawn.constFind(face);
  if (known != drawn.constEnd()) return *known;
  QString result = face;
  // The face itself is looked up with the platform's aliases (a name the
  // font configuration maps to a face of its own is kept: Qt draws it as it
  // always has); a stand-in is first looked for in the font list itself,
  // which costs far less than resolving its aliases.
  if (!face.isEmpty() && !QFontDatabase::hasFamily(face)) {
    for (const Substitute& s : Substitutes()) {
      if (s.face.compare(face, Qt::CaseInsensitive) != 0) continue;
      const QStringList families = QFontDatabase::families();
      for (const QString& standIn : s.standIns) {
        if (families.contains(standIn, Qt::CaseInsensitive) || QFontDatabase::hasFamily(standIn)) {
          result = standIn;
          break;
        }
      }
      break;
    }
  }
  drawn.insert(face, result);
  return result;
}

}  // namespace platform
