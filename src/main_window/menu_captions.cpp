// The Style and Stamp menus' item captions: set from the record when the menu
// is first about to show, so that start-up neither decodes nor copies texts
// that no one has looked at yet.
#include <QAction>
#include <QMenu>

#include "commands/text_convert.h"
#include "core/mdl1.h"
#include "main_window/frm_base.h"

const MainMenus& Frm_Base::Menus() const {
  ApplyMenuCaptions(core::KeptGroup::StyleCaptions);
  ApplyMenuCaptions(core::KeptGroup::StampTexts);
  return menus_;
}

void Frm_Base::ApplyMenuCaptions(core::KeptGroup group) const {
  const bool style = group == core::KeptGroup::StyleCaptions;
  bool& set = style ? styleCaptionsSet_ : stampCaptionsSet_;
  if (set) return;
  set = true;
  const std::array<std::u16string, 8>& captions = Mdl1::Texts(group);
  const std::array<QAction*, 8>& items = style ? menus_.MnuTxtStyleItem : menus_.MnuTxtStampItem;
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->setText(commands::FromU16(captions[i]));
}

void Frm_Base::CaptionMenusWhenShown() {
  connect(menus_.MnuTxtStyle, &QMenu::aboutToShow, this,
          [this] { ApplyMenuCaptions(core::KeptGroup::StyleCaptions); });
  connect(menus_.MnuTxtStamp, &QMenu::aboutToShow, this,
          [this] { ApplyMenuCaptions(core::KeptGroup::StampTexts); });
}
