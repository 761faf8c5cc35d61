/*
 * Builds the settings screen in code and keeps it in step with one GameSettings copy. Opening
 * reloads that copy from the file, builds the fixed frame if there is none, and shows a page;
 * showing a page replaces its rows and the list of their text widgets. A value change or new
 * binding edits the copy and then goes through commit(), which saves, applies and redraws. Binding
 * a key spans several frames: a press starts the capture, and onFrame() polls until a key arrives
 * or the wait ends. A waiting action of -1 means no capture is under way.
 */
#include "shell/SettingsPanel.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPanel.h"
#include "shell/ClickSound.h"
#include "shell/UiBuilder.h"

namespace hb {
namespace {

const glm::vec3 kBlue{0.25f, 0.45f, 0.75f};
const glm::vec3 kGrey{0.35f, 0.35f, 0.4f};
const glm::vec3 kTabOn{0.85f, 0.6f, 0.2f};
// Row n of a sheet sits at 235 - 72n, so the eighth is at -269. The sheet buttons at -345 are as
// tall as a row, which leaves 14 units between them; more rows per sheet or a larger step would
// run into them.
constexpr float kRowTop = 235.0f;
constexpr float kRowStep = 72.0f;
constexpr float kRowHeight = 62.0f;
constexpr float kFont = 34.0f;
// The rows' buttons keep clear of the strip just right of each tab, so Right along the tabs stays on them.

const char* const kSlotNames[] = {"Key", "SecondKey", "Pad"};

// An unbound slot shows a dash, so its button does not look blank.
std::string slotText(const std::string& key) { return key.empty() ? "-" : key; }

}  // namespace

void SettingsPanel::describe(TypeBuilder<SettingsPanel>& t) {
    t.field("Panel", &SettingsPanel::Panel)
        .handler("SettingsButton", &SettingsPanel::SettingsButton)
        .handler("CloseSettings", &SettingsPanel::CloseSettings)
        .handler("ResetSettings", &SettingsPanel::ResetSettings);
}
HB_REGISTER(SettingsPanel);

// Each line carries either a setting pointer or an action index; nullptr and -1 mark the half not
// in use, and buildRow() and refresh() branch on that. The pointers refer to the table behind
// GameSettings::rows(), so those rows must stay in place while the screen exists.
std::vector<SettingsPanel::Line> SettingsPanel::linesOf(SettingPage page) {
    std::vector<Line> lines;
    for (const SettingRow& r : GameSettings::rows())
        if (r.page == page) lines.push_back({&r, -1});
    if (page == SettingPage::Controls)
        for (std::size_t a = 0; a < kPlayerActions.size(); ++a) lines.push_back({nullptr, static_cast<int>(a)});
    return lines;
}

int SettingsPanel::sheets() const {
    const auto n = static_cast<int>(linesOf(page_).size());
    // Rounds up to whole sheets: 8 lines give 1 and 9 give 2. An empty page still counts as 1, so
    // the page-turning code can take a remainder by this value.
    return std::max(1, (n + kRowsPerSheet - 1) / kRowsPerSheet);
}

void SettingsPanel::SettingsButton() {
    playClickSound();
    std::vector<std::string> problems;
    // Loading on each opening picks up what the file holds now; problems found in it are logged
    // and do not keep the panel from opening.
    settings_ = GameSettings::load(GameSettings::currentFile(), problems);
    for (const auto& problem : problems) Log::warning("Settings: " + problem);
    // The window mode is what the window is (F11 and --fullscreen change it too).
    settings_.windowMode = static_cast<int>(WindowMode(Screen::windowMode));
    Panel->setActive(true);
    // The frame has to exist before showPage(), which dereferences it. The notice is cleared last,
    // as the frame and its old message survive from an earlier opening.
    build();
    showPage(SettingPage::Controls);
    say("");
}

void SettingsPanel::CloseSettings() {
    playClickSound();
    // A capture left running would go on waiting for a key after the panel is hidden.
    if (waitingAction_ >= 0) KeyCapture::cancel();
    waitingAction_ = -1;
    Panel->setActive(false);
    Log::debug("Settings: closed");
}

void SettingsPanel::ResetSettings() {
    playClickSound();
    if (waitingAction_ >= 0) KeyCapture::cancel();
    waitingAction_ = -1;
    // A default-constructed GameSettings is the set of defaults, bindings included; commit() then
    // saves and applies it like a single change.
    settings_ = GameSettings{};
    commit();
    say("Every setting is back to its default.");
}

void SettingsPanel::build() {
    // The frame is kept between openings; building again would add a second set of tabs and
    // buttons.
    if (frame_.get()) return;
    SceneObject& panel = *Panel;
    SceneObject& frame = ui::rect(panel, "Screen", {0.0f, 0.0f}, {1500.0f, 980.0f});
    frame_ = &frame;
    ui::image(frame, "Box", {0.0f, 0.0f}, {1500.0f, 980.0f}, "Panel", {0.15f, 0.18f, 0.25f});
    ui::text(frame, "Heading", {0.0f, 430.0f}, {800.0f, 80.0f}, "Settings", 58.0f);
    for (std::size_t p = 0; p < kSettingPageNames.size(); ++p) {
        const auto page = static_cast<SettingPage>(p);
        // Tabs are 290 apart and 270 wide, so they start at -580, -290 and 0 with gaps of 20. The
        // page name doubles as the object name, which the lookup below relies on.
        ui::button(frame, std::string(kSettingPageNames[p]), {-580.0f + 290.0f * static_cast<float>(p), 345.0f},
                   {270.0f, 80.0f}, std::string(kSettingPageNames[p]), kGrey, [this, page] {
                       playClickSound();
                       showPage(page);
                   });
        // ui::button() returns the caption's Text, so the button object, whose image showPage()
        // tints, is looked up by name.
        tabs_[p] = frame.descendant(kSettingPageNames[p]);
    }
    // Pages longer than a sheet turn over with these, at the bottom left: clear of the rows' buttons, so Left along a
    // row stays on it.
    ui::button(frame, "PreviousSheet", {-620.0f, -345.0f}, {80.0f, 62.0f}, "<", kBlue, [this] {
        playClickSound();
        // Adding sheets() - 1 instead of subtracting 1 keeps the remainder from going negative:
        // from sheet 0 of 3 it gives 2, the last one.
        showPage(page_, (sheet_ + sheets() - 1) % sheets());
    });
    sheetText_ = &ui::text(frame, "SheetText", {-510.0f, -345.0f}, {140.0f, 62.0f}, "", kFont).object();
    ui::button(frame, "NextSheet", {-400.0f, -345.0f}, {80.0f, 62.0f}, ">", kBlue, [this] {
        playClickSound();
        showPage(page_, (sheet_ + 1) % sheets());
    });
    notice_ = &ui::text(frame, "Notice", {180.0f, -345.0f}, {1060.0f, 62.0f}, "", 30.0f).object();
    notice_->color = {1.0f, 0.85f, 0.3f};
    ui::button(frame, "ResetAll", {-200.0f, -425.0f}, {320.0f, 90.0f}, "Reset all", kGrey, [this] { ResetSettings(); });
    ui::button(frame, "CloseSettings", {200.0f, -425.0f}, {320.0f, 90.0f}, "Back", kGrey, [this] { CloseSettings(); });
    if (auto* p = panel.component<UiPanel>()) p->cancelButton = frame.descendant("CloseSettings");
}

// Replaces the rows with one sheet of the given page. A pending capture is dropped first, because
// the slot that shows its prompt is about to disappear.
void SettingsPanel::showPage(SettingPage page, int sheet) {
    if (waitingAction_ >= 0) KeyCapture::cancel();
    waitingAction_ = -1;
    page_ = page;
    if (SceneObject* old = rows_.get()) SceneObject::destroy(old);
    // The views hold raw pointers to texts inside the old rows, so they must go before the next
    // refresh().
    views_.clear();
    SceneObject& frame = *frame_.get();
    SceneObject& rows = ui::rect(frame, "Rows", {0.0f, 0.0f}, {1500.0f, 980.0f});
    rows_ = &rows;
    const std::vector<Line> lines = linesOf(page);
    // sheets() counts the lines of page_, so page_ has to be set above before this clamp. A sheet
    // number out of range lands on the nearest existing one.
    sheet_ = std::clamp(sheet, 0, sheets() - 1);
    const auto first = static_cast<std::size_t>(sheet_ * kRowsPerSheet);
    // With 19 lines, sheet 2 starts at 16 and stops at 19, not 24, and so shows three rows.
    const std::size_t last = std::min(lines.size(), first + kRowsPerSheet);
    for (std::size_t i = first; i < last; ++i)
        buildRow(rows, lines[i], kRowTop - kRowStep * static_cast<float>(i - first));
    for (std::size_t p = 0; p < tabs_.size(); ++p)
        if (SceneObject* tab = tabs_[p].get())
            tab->component<Image>()->color = static_cast<SettingPage>(p) == page ? kTabOn : kGrey;
    // The turning controls are hidden on a page that fits one sheet.
    const bool turns = sheets() > 1;
    for (const char* name : {"PreviousSheet", "NextSheet", "SheetText"})
        if (SceneObject* o = frame.descendant(name)) o->setActive(turns);
    sheetText_->text = std::to_string(sheet_ + 1) + " / " + std::to_string(sheets());
    if (auto* p = Panel->component<UiPanel>()) p->firstFocus = tabs_[static_cast<std::size_t>(page)];
    Log::debug("Settings: page " + std::string(kSettingPageNames[static_cast<std::size_t>(page)]) + " " +
               sheetText_->text);
    // Rows are built with empty captions, and this fills in their values and keys.
    refresh();
}

// Creates one row's widgets and records the texts that refresh() will rewrite. The line belongs to
// a vector local to showPage(), so button callbacks must capture the setting pointer or action
// index, not the line itself.
void SettingsPanel::buildRow(SceneObject& parent, const Line& line, float y) {
    RowView view{line.setting, line.action};
    const std::string name = line.setting ? std::string(line.setting->key)
                                          : std::string(kPlayerActions[static_cast<std::size_t>(line.action)].name);
    SceneObject& row = ui::rect(parent, name, {0.0f, y}, {1400.0f, kRowHeight});
    if (const SettingRow* r = line.setting) {
        std::string label(r->label);
        if (!r->shortcut.empty()) label += " (" + std::string(r->shortcut) + ")";
        ui::text(row, "Label", {-420.0f, 0.0f}, {560.0f, kRowHeight}, label, kFont, "left");
        ui::button(row, "Down", {-60.0f, 0.0f}, {80.0f, kRowHeight}, "-", kBlue, [this, r] {
            playClickSound();
            change(*r, r->stepped(r->get(settings_), -1));
        });
        // The value is itself a button and steps up, just like "+".
        view.value = &ui::button(row, "Value", {110.0f, 0.0f}, {240.0f, kRowHeight}, "", kGrey, [this, r] {
            playClickSound();
            change(*r, r->stepped(r->get(settings_), 1));
        });
        ui::button(row, "Up", {280.0f, 0.0f}, {80.0f, kRowHeight}, "+", kBlue, [this, r] {
            playClickSound();
            change(*r, r->stepped(r->get(settings_), 1));
        });
        ui::button(row, "Default", {610.0f, 0.0f}, {170.0f, kRowHeight}, "Default", kGrey, [this, r] {
            playClickSound();
            change(*r, r->fallback);
        });
    } else {
        const int a = line.action;
        const PlayerAction& action = kPlayerActions[static_cast<std::size_t>(a)];
        ui::text(row, "Label", {-420.0f, 0.0f}, {560.0f, kRowHeight}, std::string(action.label), kFont, "left");
        for (std::size_t s = 0; s < 3; ++s) {
            const auto slot = static_cast<BindSlot>(s);
            // The three slots stand at -90, 95 and 280, 185 apart and 175 wide. Their order must
            // match BindSlot and the defaults, since the same number indexes both.
            view.slots[s] = &ui::button(row, kSlotNames[s], {-90.0f + 185.0f * static_cast<float>(s), 0.0f},
                                        {175.0f, kRowHeight}, "", s == 2 ? kGrey : kBlue, [this, a, slot] {
                                            playClickSound();
                                            bind(a, slot);
                                        });
        }
        ui::button(row, "Default", {610.0f, 0.0f}, {170.0f, kRowHeight}, "Default", kGrey, [this, a] {
            playClickSound();
            resetAction(a);
        });
    }
    // The view is stored by value, so this comes after its text pointers are filled in.
    views_.push_back(view);
}

// The value is read back through the row for the log, so the log shows what the settings now hold.
void SettingsPanel::change(const SettingRow& row, double value) {
    row.set(settings_, value);
    Log::debug("Settings: " + std::string(row.key) + " is " + row.shown(row.get(settings_)));
    commit();
}

// Only one slot waits at a time. Starting another overwrites the remembered pair, and refresh()
// gives the earlier slot its key text back.
void SettingsPanel::bind(int action, BindSlot slot) {
    waitingAction_ = action;
    waitingSlot_ = slot;
    KeyCapture::begin();
    const std::string label(kPlayerActions[static_cast<std::size_t>(action)].label);
    say(slot == BindSlot::Pad ? "Press a pad button for " + label + " (Esc keeps the old one)."
                              : "Press a key for " + label + " (Esc keeps the old one).");
    Log::debug("Settings: waiting for the " + std::string(kSlotNames[static_cast<std::size_t>(slot)]) + " of " +
               std::string(kPlayerActions[static_cast<std::size_t>(action)].name));
    refresh();
}

// Rebinds all three slots to their defaults, then saves once. Messages from the separate binds are
// joined with spaces so that a later one does not replace an earlier one.
void SettingsPanel::resetAction(int action) {
    const PlayerAction& a = kPlayerActions[static_cast<std::size_t>(action)];
    std::string messages;
    for (std::size_t s = 0; s < 3; ++s) {
        const auto outcome = settings_.bindings.bind(a.name, static_cast<BindSlot>(s), std::string(a.defaults[s]));
        if (!outcome.message.empty()) messages += (messages.empty() ? "" : " ") + outcome.message;
    }
    commit();
    say(messages);
}

void SettingsPanel::finishBinding(const std::string& key) {
    // Clearing the wait first lets the refresh below show the key instead of the prompt. The
    // caller must make sure an action is waiting, because the old value is used as an index.
    const int action = std::exchange(waitingAction_, -1);
    if (key == "Escape") {
        say("");
        refresh();
        return;
    }
    const auto outcome = settings_.bindings.bind(kPlayerActions[static_cast<std::size_t>(action)].name, waitingSlot_, key);
    if (outcome.bound) {
        Log::debug("Settings: " + std::string(kPlayerActions[static_cast<std::size_t>(action)].name) + " " +
                   kSlotNames[static_cast<std::size_t>(waitingSlot_)] + " is " + key);
        commit();
    } else {
        // A refused key changes nothing to save, but the prompt still has to be replaced; commit()
        // does this redraw in the other case.
        refresh();
    }
    say(outcome.message);
}

void SettingsPanel::onFrame() {
    // The window may change under the open panel (F11, the window manager).
    if (settings_.windowMode != static_cast<int>(WindowMode(Screen::windowMode))) {
        // Only the copy and the display follow the window here; the file gets the new mode with
        // the next commit().
        settings_.windowMode = static_cast<int>(WindowMode(Screen::windowMode));
        refresh();
    }
    if (waitingAction_ < 0) return;
    // A captured key is taken before asking whether the capture still waits, so a finished capture
    // is not mistaken for a cancelled one.
    if (auto key = KeyCapture::take()) {
        finishBinding(*key);
    } else if (!KeyCapture::waiting()) {
        // Someone else ended the wait (a focus change): stop showing it.
        waitingAction_ = -1;
        say("");
        refresh();
    }
}

// A failed save is logged and the player is told, but the settings are still applied, so the
// change works even when it cannot be stored.
void SettingsPanel::commit() {
    std::string error;
    if (!settings_.save(GameSettings::currentFile(), error)) {
        Log::warning("Settings not saved: " + error);
        PlayerNotice::post(kSettingsNotSaved);
    }
    settings_.apply();
    refresh();
}

void SettingsPanel::refresh() {
    for (const RowView& v : views_) {
        if (v.setting) {
            v.value->text = v.setting->shown(v.setting->get(settings_));
            continue;
        }
        for (std::size_t s = 0; s < 3; ++s) {
            // Action rows have indexes from 0 up, so none matches while the waiting action is -1.
            const bool waiting = v.action == waitingAction_ && static_cast<std::size_t>(waitingSlot_) == s;
            v.slots[s]->text = waiting ? (s == 2 ? "press a button" : "press a key")
                                       : slotText(settings_.bindings.slots[static_cast<std::size_t>(v.action)][s]);
        }
    }
}

void SettingsPanel::say(std::string message) {
    // There is no notice text until build() has run; a message before that is dropped.
    if (notice_.get()) notice_->text = std::move(message);
}

}  // namespace hb
