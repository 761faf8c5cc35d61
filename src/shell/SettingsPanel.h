#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/app/GameSettings.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace hb {

/// The settings screen, in the main menu and the pause menu: pages (Controls, View, Sound, Display, Accessibility)
/// whose rows are built from the settings table when it opens, so a new setting needs no scene edit. Each row steps
/// its value or binds a key, and has its own reset to the default; the screen has "Reset all". Every change is saved
/// to the settings file and put into effect at once, also in a running level. Each press begins with the click
/// sound. Game thread.
class SettingsPanel : public Behaviour {
    HB_COMPONENT(SettingsPanel)
public:
    /// The panel (a UiPanel) shown by SettingsButton and hidden by CloseSettings; the screen is built inside it.
    ObjectRef Panel;

    static constexpr int kRowsPerSheet = 8;

    static void describe(TypeBuilder<SettingsPanel>& t);

    void onFrame() override;

    /// Shows the panel on its first page with the settings as the file has them.
    void SettingsButton();
    /// Hides the panel; a key binding still waiting is dropped.
    void CloseSettings();
    /// Everything back to how the game comes.
    void ResetSettings();

    /// Shows `page`'s rows, `sheet` (0 on) of them when they are more than a sheet holds.
    void showPage(SettingPage page, int sheet = 0);
    SettingPage page() const { return page_; }
    int sheet() const { return sheet_; }
    int sheets() const;
    /// The settings as the screen holds them.
    const GameSettings& settings() const { return settings_; }

private:
    /// A row of the page on show: a setting, or an action's bindings.
    struct RowView {
        const SettingRow* setting = nullptr;
        int action = -1;
        Text* value = nullptr;
        std::array<Text*, 3> slots{};
    };
    struct Line {
        const SettingRow* setting;
        int action;
    };
    /// The rows of a page in order: its settings, then on Controls every action.
    static std::vector<Line> linesOf(SettingPage page);
    void build();
    void buildRow(SceneObject& parent, const Line& line, float y);
    void change(const SettingRow& row, double value);
    void bind(int action, BindSlot slot);
    void resetAction(int action);
    void finishBinding(const std::string& key);
    void commit();
    void refresh();
    void say(std::string message);

    GameSettings settings_;
    SettingPage page_ = SettingPage::Controls;
    int sheet_ = 0;
    ObjectRef frame_, rows_;
    std::array<ObjectRef, kSettingPageNames.size()> tabs_;
    Ref<Text> sheetText_, notice_;
    std::vector<RowView> views_;
    int waitingAction_ = -1;
    BindSlot waitingSlot_ = BindSlot::Key;
};

}  // namespace hb
