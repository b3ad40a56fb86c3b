// The main buttons read their down pictures only when first pressed: the
// face shown is still the right picture, at the right size, every time.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "main_window/picture_button/main_pictures.h"
#include "main_window/picture_button/picture_button.h"

namespace {

class MainButtonFacesTest : public testing::TestWithParam<MainButtonInfo> {};

TEST_P(MainButtonFacesTest, KeyDownShowsTheDownPictureAndKeyUpTheUpPicture) {
  const MainButtonInfo& info = GetParam();
  auto parent = std::make_unique<QWidget>();
  // NewMainButton takes a number, read here from the object name after its first three characters:
  // 07 gives 7. std::stoi throws if no digits follow them.
  PictureButton* button = NewMainButton(parent.get(), std::stoi(std::string(info.objectName + 3)));
  const QImage up = MainPicture(QString::fromLatin1(info.upHolder)).toImage();
  const QImage down = MainPicture(QString::fromLatin1(info.downHolder)).toImage();
  // Two null images compare equal, so without this check a missing down picture could pass the
  // comparisons below.
  ASSERT_FALSE(down.isNull());
  // The second round presses a button whose down picture was already fetched in the first, and
  // shows that going back to Up lost neither picture.
  for (int press = 0; press < 2; ++press) {
    button->KeyDown();
    EXPECT_TRUE(button->IsDown());
    EXPECT_EQ(button->FacePicture().toImage(), down) << "press " << press;
    EXPECT_EQ(button->size(), down.size());
    button->KeyUp();
    EXPECT_EQ(button->FacePicture().toImage(), up) << "press " << press;
    EXPECT_EQ(button->size(), up.size());
  }
}

INSTANTIATE_TEST_SUITE_P(NineButtons, MainButtonFacesTest, testing::ValuesIn(kMainButtons),
                         [](const testing::TestParamInfo<MainButtonInfo>& info) {
                           return std::string(info.param.objectName);
                         });

}  // namespace
