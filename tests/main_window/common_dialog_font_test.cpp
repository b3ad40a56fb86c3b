#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "main_window/common_dialog_font.h"

namespace {

// The folders of the suite's own font files.
QStringList FontFolders() {
#if defined(PN_TEST_FONT_DIR)
  return {QStringLiteral(PN_TEST_FONT_DIR)};
#else
  QFile conf(QStringLiteral(PN_TEST_FONTCONFIG_FILE));
  if (!conf.open(QIODevice::ReadOnly)) return {};
  QStringList folders;
  const QRegularExpression dir(QStringLiteral("<dir>(.*)</dir>"));
  for (auto m = dir.globalMatch(QString::fromUtf8(conf.readAll())); m.hasNext();)
    folders << m.next().captured(1);
  return folders;
#endif
}

QByteArray FontFile(const QString& name) {
  for (const QString& folder : FontFolders()) {
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  return {};
}

unsigned Be16(const QByteArray& b, qsizetype at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}
unsigned Be32(const QByteArray& b, qsizetype at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }

// The font with its family renamed `family` (Latin-1, no longer than the
// name it had) in its name table: the typographic family (name 16) where it
// has one, and every family record (1 and 16) that names the same family; a
// legacy family of a subfamily of its own (DejaVu Sans Condensed) stays.
// Offsets stay as they are, each record only shortened, so the font reads as
// before. Empty where the font has no name table or a name does not fit.
QByteArray WithFamily(QByteArray font, const QString& family) {
  if (font.size() < 12) return {};  // no font file found
  qsizetype name = -1;
  for (unsigned i = 0; i < Be16(font, 4); ++i) {
    const qsizetype record = 12 + 16 * static_cast<qsizetype>(i);
    if (font.mid(record, 4) == "name") name = Be32(font, record + 8);
  }
  if (name < 0) return {};
  const unsigned count = Be16(font, name + 2);
  const qsizetype strings = name + Be16(font, name + 4);
  struct Record {
    qsizetype at;  // of the record
    unsigned id;
    bool wide;  // Windows and Unicode records are UTF-16 big-endian, Macintosh ones bytes
    QString text;
  };
  std::vector<Record> records;
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype at = name + 6 + 12 * static_cast<qsizetype>(i);
    const QByteArray bytes = font.mid(strings + Be16(font, at + 10), Be16(font, at + 8));
    const bool wide = Be16(font, at) != 1;
    QString text;
    for (qsizetype k = 0; k < bytes.size(); k += wide ? 2 : 1)
      text += QChar(wide ? Be16(bytes, k) : static_cast<unsigned char>(bytes[k]));
    records.push_back({at, Be16(font, at + 6), wide, text});
  }
  const auto named = [&records](unsigned id) {
    for (const Record& r : records)
      if (r.id == id) return r.text;
    return QString();
  };
  const QString old = named(16).isEmpty() ? named(1) : named(16);
  for (const Record& r : records) {
    if ((r.id != 1 && r.id != 16) || r.text != old) continue;
    QByteArray text;
    for (const QChar c : family) {
      if (r.wide) text += '\0';
      text += static_cast<char>(c.unicode());
    }
    const qsizetype room = Be16(font, r.at + 8);
    if (text.size() > room) return {};
    font.replace(strings + Be16(font, r.at + 10), text.size(), text);
    font[r.at + 8] = static_cast<char>(text.size() >> 8);
    font[r.at + 9] = static_cast<char>(text.size() & 0xff);
  }
  return font;
}

// A face made of the suite's DejaVu files under a family name of its own,
// so that it has exactly their styles; removed again at the end.
class OwnFace {
 public:
  template <class Files>
  OwnFace(const QString& family, const Files& files) {
    for (const char* file : files) {
      const QByteArray data = WithFamily(FontFile(QString::fromLatin1(file)), family);
      const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
      if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) {
        missing_ += file;
        missing_ += ' ';
      }
      ids_.push_back(id);
    }
  }
  ~OwnFace() {
    for (const int id : ids_)
      if (id >= 0) QFontDatabase::removeApplicationFont(id);
  }
  OwnFace(const OwnFace&) = delete;
  OwnFace& operator=(const OwnFace&) = delete;
  // The files that could not be added (none found, or not under the name).
  const std::string& Missing() const { return missing_; }

 private:
  std::vector<int> ids_;
  std::string missing_;
};

// The style picked for stored bold and italic, on faces whose styles make the
// rules matter: a slant that differs counts more than any weight and more
// than a width other than the normal one; on a tie the shorter name.
TEST(MatchingStyleTest, SlantFirstThenWeightThenTheShorterName) {
  struct {
    const char* what;
    const char16_t* family;
    std::array<const char*, 2> files;
    bool bold;
    bool italic;
    const char* style;
  } const cases[] = {
      {"upright: the bold upright, not the regular oblique", u"PN Pick 1",
       {"DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"}, false, false, "Bold"},
      {"bold italic: the regular oblique, not the bold upright", u"PN Pick 1",
       {"DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"}, true, true, "Oblique"},
      {"upright: the condensed upright, not the oblique", u"PN Pick 2",
       {"DejaVuSansCondensed.ttf", "DejaVuSans-Oblique.ttf"}, false, false, "Condensed"},
      {"upright, a tie of weight and slant: Book, not Regular", u"PN Pick 3",
       {"DejaVuMathTeXGyre.ttf", "DejaVuSans.ttf"}, false, false, "Book"},
      {"italic, a tie of weight and slant: Italic, not Oblique", u"PN Pick 4",
       {"DejaVuSans-Oblique.ttf", "DejaVuSerif-Italic.ttf"}, false, true, "Italic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString family = QString::fromUtf16(c.family);
    const OwnFace face(family, c.files);
    ASSERT_EQ(face.Missing(), "") << "font files of fonts-dejavu-core/-extra";
    EXPECT_EQ(CommonDialog::MatchingStyle(family, c.bold, c.italic).toStdString(), c.style)
        << QFontDatabase::styles(family).join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
