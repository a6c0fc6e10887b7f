#include "app/GuiSession.h"

#include "options/OptionsStore.h"

namespace quorvane::gui {

GuiSession::GuiSession(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {
    mainForm_ = std::make_unique<MainForm>();
    ui_ = std::make_unique<MessageBoxUserInterface>(mainForm_.get());
    settings_.Load(settingsPath_);
    LoadOptions(options_, settings_);
    mainForm_->UseOptions(options_, settings_, *ui_);
}

GuiSession::~GuiSession() = default;

}  // namespace quorvane::gui
