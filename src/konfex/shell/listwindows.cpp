// Copyright (c) Vistrel developers
// The list editors' windows and dialogs: the CIW editor in the work area, the default trend and
// trend metatag dialogs behind the main window's menu.
#include "shell/workareawindows.h"

#include "shell/dialogcreators.h"
#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "lists/ciweditor.h"
#include "lists/defaulttrendsettings.h"
#include "lists/trendmetatags.h"
#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
constexpr int trendSettingsPrivilege = 3;
constexpr int trendSettingsWriteLevel = 2;

/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayChangeTrendSettings(const DialogContext &context)
{
    if (context.store.hasPrivilege(trendSettingsPrivilege, trendSettingsWriteLevel))
        return true;
    QMyMessageBox::critical(&context.window, Konfex::tr("Konfex"),
                            Konfex::tr("You have no right to change the trend settings."));
    return false;
}
} // namespace

void registerListWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("CIWEditor", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                          return new CIWEditor(from.relay, from.dataStore);
                                      },
                                      nullptr});
    dialogcreators::registerCreator(
        KonfexDialog::DefaultTrendSettings,
        [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayChangeTrendSettings(context))
                return nullptr;
            return std::make_unique<DefaultTrendSettings>(context.link, context.compression,
                                                          &context.window);
        });
    dialogcreators::registerCreator(
        KonfexDialog::TrendMetaTags, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayChangeTrendSettings(context))
                return nullptr;
            return std::make_unique<TrendMetaTags>(context.link, context.compression,
                                                   &context.window);
        });
}

} // namespace konfex
