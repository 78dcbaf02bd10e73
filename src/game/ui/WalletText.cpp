/*
 * Start subscribes to the event of the chosen wallet, then shows the current amount once, so the
 * text is filled before the first change arrives.
 */
#include "game/ui/WalletText.h"

#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"

void WalletText::Start() {
    GameCore* core = GameCore::instance;
    if (!core) return;
    auto& event = wallet == Wallet::Coins ? core->OnMoneyUpdate : core->OnDiamondUpdate;
    changed = event.Subscribe(this, [this](int amount) { Show(amount); });
    Show(wallet == Wallet::Coins ? core->moneyAmount() : core->diamondAmount());
}

void WalletText::Show(int amount) {
    if (text) text->text = MoneyConvertor::Convert(amount);
}
