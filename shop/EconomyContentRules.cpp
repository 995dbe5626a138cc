/*
 * Checks loaded shop content and returns the errors as text, without changing the objects. The
 * tile lists of a ShopHandler are the measure: their lengths are compared with the material,
 * scope, character and sprite lists that share their index, and with the gun numbers in the
 * key-card sequence. The checks all run inside the loop over shops, so content without a shop
 * gives an empty result, and with two shops the other managers are measured against both.
 */
#include "shop/EconomyContentRules.h"

#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"
#include "progression/KeyRewardsManager.h"
#include "shop/BtnShopDataSet.h"
#include "shop/RewardSystemManager.h"
#include "shop/ShopHandler.h"

namespace {

template <typename T>
std::vector<T*> All(const std::vector<engine::GameObject*>& roots) {
    std::vector<T*> out;
    for (auto* r : roots) r->GetComponentsInChildren<T>(out, true);
    return out;
}

// Holds references to the file name and the error list, so both must outlive it; the errors it
// adds land directly in the list that EconomyRuleErrors returns.
struct Report {
    const std::string& file;
    std::vector<std::string>& errors;
    void Add(const engine::Component* c, const std::string& field, const std::string& what) {
        errors.push_back(file + ": object '" + c->gameObject()->Path() + "': field '" + field + "': " + what);
    }
    // The lengths must be equal: a list that is too long is reported as well as one that is too
    // short, for example "5 entries for 6 tiles of RifleSkinShopRefrence".
    void Length(const engine::Component* c, const std::string& field, size_t size, size_t tiles, const char* tileField) {
        if (size != tiles)
            Add(c, field,
                std::to_string(size) + " entries for " + std::to_string(tiles) + " tiles of " + tileField);
    }
};

}  // namespace

std::vector<std::string> EconomyRuleErrors(const std::string& file, const std::vector<engine::GameObject*>& roots) {
    std::vector<std::string> errors;
    Report report{file, errors};
    const auto shops = All<ShopHandler>(roots);
    for (ShopHandler* s : shops) {
        // The type picks the tiles through Settings, while the name is used for the error text
        // alone. A new category needs its pair here and its own length checks below.
        const std::pair<ShopBtnType, const char*> cats[] = {{ShopBtnType::Character, "CharacterSkinShopRefrence"},
                                                            {ShopBtnType::Sniper, "SniperSkinShopRefrence"},
                                                            {ShopBtnType::Rifle, "RifleSkinShopRefrence"},
                                                            {ShopBtnType::Bazuka, "BazukaSkinShopRefrence"}};
        for (auto [type, name] : cats) {
            const auto& tiles = s->Settings(type).ShopBtns;
            for (size_t i = 0; i < tiles.size(); ++i) {
                const std::string field = std::string("ShopHandler.") + name + ".ShopBtns[" + std::to_string(i) + "]";
                // The place in the list is the tile's number, since other lists are read with the
                // same index. A tile in slot 3 with BtnId 2 is reported, and so is one left at the
                // default -1, which matches no slot.
                const BtnShopDataSet* t = tiles[i].get();
                if (!t) report.Add(s, field, "no tile");
                else if (t->BtnId != static_cast<int>(i) || t->BtnType != type)
                    report.Add(s, field, "the tile's BtnId or BtnType does not match its place");
            }
        }
        // Empty slots count too, so one missing tile gives its own "no tile" error and does not
        // also make the parallel lists look too long.
        const size_t chars = s->CharacterSkinShopRefrence.ShopBtns.size();
        const size_t snipers = s->SniperSkinShopRefrence.ShopBtns.size();
        const size_t rifles = s->RifleSkinShopRefrence.ShopBtns.size();
        const size_t launchers = s->BazukaSkinShopRefrence.ShopBtns.size();
        report.Length(s, "ShopHandler.SniperMats", s->SniperMats.size(), snipers, "SniperSkinShopRefrence");
        report.Length(s, "ShopHandler.SniperScopes", s->SniperScopes.size(), snipers, "SniperSkinShopRefrence");
        report.Length(s, "ShopHandler.RifleMats", s->RifleMats.size(), rifles, "RifleSkinShopRefrence");
        report.Length(s, "ShopHandler.BazukaMats", s->BazukaMats.size(), launchers, "BazukaSkinShopRefrence");
        report.Length(s, "ShopHandler.CharacterSkins", s->CharacterSkins.size(), chars, "CharacterSkinShopRefrence");
        report.Length(s, "ShopHandler.PlayerChracters", s->PlayerChracters.size(), chars, "CharacterSkinShopRefrence");

        // The managers are searched under all the roots, not just below the shop, so they may sit
        // anywhere in the same content.
        for (RewardSystemManager* m : All<RewardSystemManager>(roots)) {
            report.Length(m, "RewardSystemManager.Sniper_Mats", m->Sniper_Mats.size(), snipers, "the shop's sniper tiles");
            report.Length(m, "RewardSystemManager.Sniper_Scopes", m->Sniper_Scopes.size(), snipers,
                          "the shop's sniper tiles");
            report.Length(m, "RewardSystemManager.Rifle_Mats", m->Rifle_Mats.size(), rifles, "the shop's rifle tiles");
            report.Length(m, "RewardSystemManager.Bazuka_Mats", m->Bazuka_Mats.size(), launchers,
                          "the shop's rocket-launcher tiles");
            report.Length(m, "RewardSystemManager.CharactersToShow", m->CharactersToShow.size(), chars,
                          "the shop's character tiles");
            report.Length(m, "RewardSystemManager.PlayerChracters", m->PlayerChracters.size(), chars,
                          "the shop's character tiles");
        }
        for (GameSceneData_Script* g : All<GameSceneData_Script>(roots))
            report.Length(g, "GameSceneData_Script.ShowCharacterSprites", g->ShowCharacterSprites.size(), chars,
                          "the shop's character tiles");
        for (KeyRewardsManager* k : All<KeyRewardsManager>(roots)) {
            const auto& seq = k->SequnceWiseOpeninings;
            // The last index is size - 1, so size - 1 - i is the number of entries after this one
            // and cannot wrap below zero. Of 9 entries, entry 6 has 2 after it: a key reward of 2
            // passes and 3 is reported.
            for (size_t i = 0; i < seq.size(); ++i) {
                const std::string field = "KeyRewardsManager.SequnceWiseOpeninings[" + std::to_string(i) + "]";
                const KeyRewardDataSet& e = seq[i];
                if (e.RewardIs == RewardType::Gun) {
                    // A gun type other than Sniper and Rifle is measured against the launcher
                    // tiles. With 6 rifle tiles, GunId 0 to 5 is accepted and 6 or -1 is reported.
                    const size_t n = e.Guntypeis == GunType::Sniper ? snipers : e.Guntypeis == GunType::Rifle ? rifles : launchers;
                    if (e.GunId < 0 || e.GunId >= static_cast<int>(n))
                        report.Add(k, field + ".GunId", "skin " + std::to_string(e.GunId) + " is not a tile of its weapon (" +
                                                            std::to_string(n) + " tiles)");
                }
                // Keys nobody can spend would leave the player on a used-up card screen.
                if (e.RewardIs == RewardType::Key && e.KeyAmountToAdd > static_cast<int>(seq.size() - 1 - i))
                    report.Add(k, field + ".KeyAmountToAdd", "gives more keys than entries are left after it");
            }
        }
    }
    return errors;
}
