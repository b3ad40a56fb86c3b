#include "main_window/common_dialog_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "commands/text_file.h"
#include "core/mdl1.h"
#include "dialogs/next_answer.h"
#include "main_window/page_box.h"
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

// Shows the real dialog and, once it is up, hands it to `act` (which answers
// it as the user would); returns what the dialog returned.
std::optional<QString> WithRealDialog(bool save, const std::function<void(QFileDialog&)>& act) {
  NextAnswer<FileAnswer>::Clear();
  bool acted = false;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || acted) return;
    acted = true;
    act(*dialog);
  });
  timer.start();
  const QString title = save ? QStringLiteral("Output (Text)") : QStringLiteral("Input (Text)");
  std::optional<QString> result = save ? CommonDialog::ShowSave(nullptr, title, Filter())
                                       : CommonDialog::ShowOpen(nullptr, title, Filter());
  EXPECT_TRUE(acted);
  return result;
}

// Types `name` into the name field and presses Enter, as the user does.
void TypeAndAccept(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  // The user types into the focused field of the active dialog (Qt rewrites
  // the field from the list's selection only while it has no focus).
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, name);
  EXPECT_EQ(edit->text(), name);
  QTest::keyClick(edit, Qt::Key_Return);
  if (dialog.isVisible()) dialog.reject();  // the dialog did not take the name
}

// A folder as Qt's dialogs give paths: with forward slashes on Windows too.
QString AsQtGivesIt(const std::filesystem::path& folder) {
  return QDir::fromNativeSeparators(QString::fromStdString(folder.string()));
}

TEST(CommonDialogFileTest, TheNameTypedIsTheFileUsed) {
  TempDir dir;
  WriteFileBytes(dir.file("victim.txt"), "kept");
  const QString folder = AsQtGivesIt(dir.path());
  for (const bool save : {true, false}) {
    for (const QString& name :
         {QStringLiteral("my \"victim.txt"), QStringLiteral("\"victim.txt\""),
          QStringLiteral("\"a\" \"victim.txt\""), QStringLiteral("-dash \" quote.txt"),
          QStringLiteral(" spaced name .txt"), QStringLiteral("plain.txt")}) {
      const std::optional<QString> path = WithRealDialog(save, [&](QFileDialog& dialog) {
        dialog.setDirectory(folder);
        TypeAndAccept(dialog, name);
      });
      EXPECT_EQ(path, folder + QLatin1Char('/') + name) << name.toStdString();
    }
    // A name relative to the dialog's folder may lead into a sub-folder; an
    // absolute one is taken as it is.
    QDir(folder).mkdir(QStringLiteral("sub"));
    for (const QString& name :
         {QStringLiteral("sub/\"q\".txt"), folder + QStringLiteral("/\"abs\".txt")}) {
      const std::optional<QString> path = WithRealDialog(save, [&](QFileDialog& dialog) {
        dialog.setDirectory(folder);
        TypeAndAccept(dialog, name);
      });
      EXPECT_EQ(path, QDir::isAbsolutePath(name) ? name : folder + QLatin1Char('/') + name);
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.file("victim.txt")), "kept");
}

TEST(CommonDialogFileTest, OpensInTheHomeFolderThenWhereTheLastFileWas) {
  TempDir dir;
  CommonDialog::ForgetFolderForTest();
  const auto folderShown = [](bool save) {
    QString shown;
    WithRealDialog(save, [&](QFileDialog& dialog) {
      shown = dialog.directory().absolutePath();
      dialog.reject();
    });
    return shown;
  };
  EXPECT_EQ(folderShown(false), QDir::homePath());
  EXPECT_EQ(folderShown(true), QDir::homePath());
  const QString folder = AsQtGivesIt(dir.path());
  CommonDialog::RememberFolderOf(folder + QStringLiteral("/read.txt"));
  EXPECT_EQ(folderShown(false), folder);
  EXPECT_EQ(folderShown(true), folder);

  // A file read into a style text (the style dialog's import) or written from
  // a page moves where the next dialog opens, whichever command comes next.
  const QString other = folder + QStringLiteral("/other");
  QDir(folder).mkdir(QStringLiteral("other"));
  WriteFileBytes(dir.file("other/style.txt"), "style");
  QPlainTextEdit style;
  NextAnswer<FileAnswer>::Preset(FileAnswer::Path(other + QStringLiteral("/style.txt")));
  EXPECT_FALSE(commands::InputTextFile(nullptr, 1, style));
  EXPECT_EQ(folderShown(true), other);
  PageBox page(nullptr, 0);
  NextAnswer<FileAnswer>::Preset(FileAnswer::Path(folder + QStringLiteral("/written.txt")));
  EXPECT_FALSE(commands::OutputTextFile(nullptr, page));
  EXPECT_EQ(folderShown(false), folder);
  // A file that could not be read leaves it where it was.
  NextAnswer<FileAnswer>::Preset(FileAnswer::Path(other + QStringLiteral("/missing.txt")));
  EXPECT_TRUE(commands::InputTextFile(nullptr, 1, style));
  EXPECT_EQ(folderShown(false), folder);
  // A last folder removed since: the home folder again.
  CommonDialog::RememberFolderOf(other + QStringLiteral("/style.txt"));
  std::filesystem::remove_all(dir.file("other"));
  EXPECT_EQ(folderShown(false), QDir::homePath());
  EXPECT_EQ(folderShown(true), QDir::homePath());
  CommonDialog::ForgetFolderForTest();
  Mdl1::Reset();
}

TEST(CommonDialogFileTest, TypesComeFromNamesWithoutReadingTheFiles) {
  TempDir dir;
  // Content that the MIME database would call a PDF document.
  WriteFileBytes(dir.file("noext"), "%PDF-1.4\n");
  const QString folder = QString::fromStdString(dir.path().string());
  QFileDialog dialog;
  CommonDialog::SetUpFileDialog(dialog, false, QStringLiteral("Input (Text)"), Filter());
  dialog.selectNameFilter(dialog.nameFilters().value(1));
  dialog.setDirectory(folder);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex file = model->index(folder + QStringLiteral("/noext"));
  ASSERT_TRUE(file.isValid());
  EXPECT_FALSE(model->type(file).contains(QStringLiteral("PDF")))
      << model->type(file).toStdString();
  // A file whose read never ends, where the system has one: the dialog still
  // answers (Qt's own provider reads it to tell its type and hangs).
  if (QFileInfo(QStringLiteral("/proc/kmsg")).isReadable()) {
    dialog.setDirectory(QStringLiteral("/proc"));
    const QModelIndex kmsg = model->index(QStringLiteral("/proc/kmsg"));
    EXPECT_TRUE(kmsg.isValid());
    EXPECT_FALSE(model->type(kmsg).isEmpty());
  }
  dialog.reject();
}

}  // namespace
