#include "commands/text_font.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <limits>

#include "core/settings_record.h"
#include "dialogs/next_answer.h"
#include "main_window/common_dialog_font.h"

namespace {

using CommonDialog::FontAnswer;
using core::kFalse;
using core::kTrue;

TEST(WholePointsTest, RoundsHalvesToTheEvenNeighbour) {
  struct {
    double points;
    std::int16_t whole;
  } const cases[] = {{10.5, 10},
                     {11.5, 12},
                     {12.0, 12},
                     {12.4, 12},
                     {12.6, 13},
                     {0.5, 0},
                     {1e9, std::numeric_limits<std::int16_t>::max()}};
  for (const auto& c : cases) EXPECT_EQ(commands::WholePoints(c.points), c.whole) << c.points;
}

core::SettingsRecord FontRecord(const char16_t* face, std::int16_t size, bool bold, bool italic) {
  core::SettingsRecord r;
  r.TextFontName = face;
  r.TextFontSize = size;
  r.TextFontBold = bold ? kTrue : kFalse;
  r.TextFontItalic = italic ? kTrue : kFalse;
  return r;
}

QFont Font(const QString& family, double points, bool bold, bool italic) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

void ExpectFields(const core::SettingsRecord& r, const core::SettingsRecord& expected) {
  EXPECT_EQ(r.TextFontName, expected.TextFontName);
  EXPECT_EQ(r.TextFontSize, expected.TextFontSize);
  EXPECT_EQ(r.TextFontBold, expected.TextFontBold);
  EXPECT_EQ(r.TextFontItalic, expected.TextFontItalic);
}

// What the dialog showed and what came back, against the four fields stored.
TEST(SetTextFontTest, StoresWhatTheUserChanged) {
  const QFont terminalShown = Font(QStringLiteral("IPAGothic"), 13, false, false);
  struct {
    const char* name;
    QFont shown;
    QFont chosen;
    core::SettingsRecord expected;
  } const cases[] = {
      // OK on a stand-in face that has no bold or italic style of its own.
      {"UnchangedKeepsNameAndStyles", terminalShown, terminalShown,
       FontRecord(u"Terminal", 13, true, true)},
      {"SizeOnlyKeepsNameAndStyles", terminalShown, Font("IPAGothic", 11.5, false, false),
       FontRecord(u"Terminal", 12, true, true)},
      {"StyleOnSameFaceKeepsName", terminalShown, Font("IPAGothic", 13, true, false),
       FontRecord(u"Terminal", 13, true, false)},
      {"OtherFaceTakesEverything", terminalShown, Font("IPAPGothic", 10.5, false, true),
       FontRecord(u"IPAPGothic", 10, false, true)},
      {"OtherFaceRegularClearsStyles", terminalShown, Font("IPAPGothic", 13, false, false),
       FontRecord(u"IPAPGothic", 13, false, false)},
      {"NoFaceKeepsName", terminalShown, Font("", 9, false, false),
       FontRecord(u"Terminal", 9, false, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::SettingsRecord r = FontRecord(u"Terminal", 13, true, true);
    commands::SetTextFont(r, c.shown, c.chosen);
    ExpectFields(r, c.expected);
  }
}

// Sizes from the dialog, whose size field takes any whole number ("10.5"
// typed becomes 105): one the next start would not keep is not stored, and
// the rest of the choice still is.
TEST(SetTextFontTest, ASizeStartUpWouldNotKeepKeepsTheStoredSize) {
  struct {
    double points;
    std::int16_t stored;
  } const cases[] = {{1, 1}, {72, 72}, {73, 13}, {105, 13}, {0.4, 13}, {32000, 13}};
  const QFont shown = Font(QStringLiteral("IPAGothic"), 13, false, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    core::SettingsRecord r = FontRecord(u"Terminal", 13, false, false);
    commands::SetTextFont(r, shown, Font(QStringLiteral("IPAPGothic"), c.points, true, false));
    ExpectFields(r, FontRecord(u"IPAPGothic", c.stored, true, false));
  }
}

TEST(SetTextFontTest, FontSizedInPixelsKeepsTheSize) {
  core::SettingsRecord r = FontRecord(u"Terminal", 13, false, false);
  QFont pixels(QStringLiteral("IPAGothic"));
  pixels.setPixelSize(20);
  commands::SetTextFont(r, pixels, pixels);
  EXPECT_EQ(r.TextFontSize, 13);
}

TEST(PageFontTest, NamesALackingFaceByTheStandInItIsDrawnIn) {
  core::SettingsRecord r = FontRecord(u"Terminal", 11, true, false);
  const QFont font = commands::PageFont(r);
  // The record keeps the stored name; the boxes get the face Qt would draw
  // the stored one in.
  EXPECT_EQ(r.TextFontName, u"Terminal");
  const QString drawn = QFontInfo(QFont(QStringLiteral("Terminal"))).family();
  EXPECT_EQ(font.family(), drawn);
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("Terminal")).contains(drawn, Qt::CaseInsensitive))
      << drawn.toStdString();
  EXPECT_EQ(font.pointSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());

  // The preset of the font dialog names that stand-in, which the dialog lists.
  const QFont preset = commands::FontDialogPreset(r);
  EXPECT_EQ(preset.family(), drawn);
  EXPECT_TRUE(QFontDatabase::hasFamily(preset.family()));
  // A face the platform has is preset as stored.
  EXPECT_EQ(commands::FontDialogPreset(FontRecord(u"IPAPGothic", 11, false, false)).family(),
            QStringLiteral("IPAPGothic"));

  // OK on that preset keeps the stored name.
  commands::SetTextFont(r, preset, preset);
  EXPECT_EQ(r.TextFontName, u"Terminal");
}

TEST(PageFontTest, ValuesNoFontTakesLeaveTheBase) {
  QFont base(QStringLiteral("IPAPGothic"));
  base.setPointSize(17);
  const QFont font = commands::PageFont(FontRecord(u"", 0, false, true), base);
  EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
  EXPECT_EQ(font.pointSize(), 17);
  EXPECT_TRUE(font.italic());
}

TEST(FontDialogTest, QtsOwnDialogWithoutEffectsPresetToTheFont) {
  const QFont preset = Font(QStringLiteral("IPAPGothic"), 14, false, false);
  const auto dialog = CommonDialog::CreateFontDialog(nullptr, preset);
  EXPECT_TRUE(dialog->testOption(QFontDialog::DontUseNativeDialog));
  const auto boxes = dialog->findChildren<QCheckBox*>();
  EXPECT_FALSE(boxes.isEmpty());
  for (const QCheckBox* box : boxes) EXPECT_FALSE(box->isVisibleTo(dialog.get()));
  // The sample still has room to show its text.
  dialog->show();
  const auto* sample = dialog->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
  ASSERT_NE(sample, nullptr);
  EXPECT_GE(sample->height(), sample->fontMetrics().height());
  EXPECT_EQ(dialog->currentFont().family(), preset.family());
  EXPECT_EQ(dialog->currentFont().pointSize(), 14);
}

// The style the dialog opens with, for stored bold and italic, on faces whose
// styles are named "Book" and "Oblique", "Book" and "Italic" beside their
// condensed ones, one with a single "Regular" style, and a face this
// platform lacks (shown in its stand-in).
struct PresetCase {
  const char* name;
  const char16_t* face;
  // The face shown has bold and slanted styles of its own: 1 yes, 0 no, -1
  // as the platform's stand-in has (four styles or more).
  int hasStyles;
};

class FontDialogPresetTest : public testing::TestWithParam<PresetCase> {};

TEST_P(FontDialogPresetTest, ShowsTheStyleOfTheStoredBoldAndItalic) {
  const PresetCase& p = GetParam();
  for (const bool bold : {false, true}) {
    for (const bool italic : {false, true}) {
      SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
      const core::SettingsRecord r = FontRecord(p.face, 12, bold, italic);
      const auto dialog = CommonDialog::CreateFontDialog(nullptr, commands::FontDialogPreset(r));
      const QFont shown = dialog->currentFont();
      const bool hasStyles =
          p.hasStyles < 0 ? QFontDatabase::styles(shown.family()).size() >= 4 : p.hasStyles == 1;
      EXPECT_EQ(shown.bold(), hasStyles && bold) << shown.family().toStdString();
      EXPECT_EQ(shown.italic(), hasStyles && italic) << shown.family().toStdString();
      EXPECT_FALSE(shown.styleName().contains(QStringLiteral("Condensed")))
          << shown.styleName().toStdString();
      // OK untouched stores what was stored.
      core::SettingsRecord after = r;
      commands::SetTextFont(after, shown, shown);
      ExpectFields(after, r);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FontDialogPresetTest,
                         testing::Values(PresetCase{"DejaVuSans", u"DejaVu Sans", 1},
                                         PresetCase{"DejaVuSansMono", u"DejaVu Sans Mono", 1},
                                         PresetCase{"DejaVuSerif", u"DejaVu Serif", 1},
                                         PresetCase{"IPAGothic", u"IPAGothic", 0},
                                         PresetCase{"MissingFace", u"No Such Face PN", -1}),
                         [](const testing::TestParamInfo<PresetCase>& info) {
                           return std::string(info.param.name);
                         });

// Another face picked in the dialog's list keeps the weight and slant shown,
// whatever its styles are called; OK then stores the stored bold and italic.
TEST(FontDialogTest, AnotherFacePickedKeepsBoldAndItalic) {
  struct {
    const char16_t* from;
    const char* to;
    bool bold;
    bool italic;
  } const cases[] = {{u"IPAGothic", "DejaVu Sans", false, false},
                     {u"IPAGothic", "DejaVu Serif", false, false},
                     {u"DejaVu Sans", "DejaVu Serif", false, true},
                     {u"DejaVu Serif", "DejaVu Sans", true, true},
                     {u"DejaVu Sans", "DejaVu Sans Mono", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const core::SettingsRecord r = FontRecord(c.from, 12, c.bold, c.italic);
    const auto dialog = CommonDialog::CreateFontDialog(nullptr, commands::FontDialogPreset(r));
    const QFont shown = dialog->currentFont();
    // The face list is the dialog's first list; a click there selects a row.
    auto* faces = dialog->findChildren<QListView*>().value(0);
    ASSERT_NE(faces, nullptr);
    const QModelIndexList rows =
        faces->model()->match(faces->model()->index(0, 0), Qt::DisplayRole,
                              QString::fromLatin1(c.to), 1, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    faces->setCurrentIndex(rows.first());
    const QFont chosen = dialog->currentFont();
    EXPECT_EQ(chosen.family(), QString::fromLatin1(c.to));
    EXPECT_EQ(chosen.bold(), c.bold);
    EXPECT_EQ(chosen.italic(), c.italic);
    core::SettingsRecord after = r;
    commands::SetTextFont(after, shown, chosen);
    ExpectFields(after, FontRecord(QString::fromLatin1(c.to).toStdU16String().c_str(), 12, c.bold,
                                   c.italic));
  }
}

// Font (Custom) through the real dialog, answered by the test.
class ChooseTextFontTest : public testing::Test {
 protected:
  ~ChooseTextFontTest() override { NextAnswer<FontAnswer>::Clear(); }
};

TEST_F(ChooseTextFontTest, OkOnTheOpenedDialogChangesNothing) {
  // The stand-in of "Terminal" has only a regular style; the dialog shows that,
  // and OK keeps the stored face, bold and italic.
  core::SettingsRecord r = FontRecord(u"Terminal", 13, true, true);
  NextAnswer<FontAnswer>::Preset(FontAnswer::Ok());
  commands::ChooseTextFont(nullptr, r);
  ExpectFields(r, FontRecord(u"Terminal", 13, true, true));
}

TEST_F(ChooseTextFontTest, CancelKeepsTheFieldsAChoiceSetsThem) {
  core::SettingsRecord r = FontRecord(u"Terminal", 13, false, false);
  NextAnswer<FontAnswer>::Preset(FontAnswer::Cancel());
  commands::ChooseTextFont(nullptr, r);
  ExpectFields(r, FontRecord(u"Terminal", 13, false, false));

  NextAnswer<FontAnswer>::Preset(
      FontAnswer::Choose(Font(QStringLiteral("IPAPGothic"), 10.5, true, true)));
  commands::ChooseTextFont(nullptr, r);
  ExpectFields(r, FontRecord(u"IPAPGothic", 10, true, true));
}

}  // namespace
