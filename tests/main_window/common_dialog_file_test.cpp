#include "main_window/common_dialog_file.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>

#include "dialogs/next_answer.h"
#include "support/temp_dir.h"

namespace {

using CommonDialog::FileAnswer;

QString Filter() { return QString::fromUtf8(CommonDialog::kTextFileFilter); }

TEST(CommonDialogFileTest, OffersTheTwoFiltersAsTheStringGivesThem) {
  for (const bool save : {false, true}) {
    QFileDialog dialog;
    CommonDialog::SetUpFileDialog(dialog, save, QStringLiteral("Output (Text)"), Filter());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Output (Text)"));
    EXPECT_EQ(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);  // no existence check
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("ﾃｷｽﾄ文書(*.TXT)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("すべてのﾌｧｲﾙ(*.*)"));
    EXPECT_EQ(types->currentIndex(), 0);
    const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
  }
}

TEST(CommonDialogFileTest, TextFilterIgnoresCaseAndAllFilesTakesNamesWithoutADot) {
  TempDir dir;
  for (const char* name : {"a.txt", "B.TXT", "c.Txt", "d.doc", "noext"})
    WriteFileBytes(dir.file(name), "x");
  const QString folder = QString::fromStdString(dir.path().string());

  QFileDialog dialog;
  CommonDialog::SetUpFileDialog(dialog, false, QStringLiteral("Input (Text)"), Filter());
  dialog.setDirectory(folder);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex root = model->index(folder);
  auto shown = [&] {
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QModelIndex index = model->index(row, 0, root);
      if (index.flags() & Qt::ItemIsEnabled) names << model->fileName(index);
    }
    names.sort();
    return names;
  };
  const QStringList text{"B.TXT", "a.txt", "c.Txt"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == text; }, 5000))
      << shown().join(' ').toStdString();

  dialog.selectNameFilter(dialog.nameFilters().value(1));
  const QStringList all{"B.TXT", "a.txt", "c.Txt", "d.doc", "noext"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == all; }, 5000))
      << shown().join(' ').toStdString();
  dialog.reject();
}

TEST(CommonDialogFileTest, PresetAnswersStandInForTheUser) {
  struct {
    FileAnswer answer;
    std::optional<QString> result;
  } const cases[] = {
      {FileAnswer::Path(QStringLiteral("/tmp/x.txt")), QStringLiteral("/tmp/x.txt")},
      {FileAnswer::Cancel(), std::nullopt},
      // An empty name stops the command as a cancel does.
      {FileAnswer::Path(QString()), std::nullopt},
  };
  for (const auto& c : cases) {
    NextAnswer<FileAnswer>::Preset(c.answer);
    EXPECT_EQ(CommonDialog::ShowOpen(nullptr, QStringLiteral("Input (Text)"), Filter()), c.result);
    NextAnswer<FileAnswer>::Preset(c.answer);
    EXPECT_EQ(CommonDialog::ShowSave(nullptr, QStringLiteral("Output (Text)"), Filter()), c.result);
  }
}

}  // namespace
