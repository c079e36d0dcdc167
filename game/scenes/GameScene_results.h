#pragma once

namespace game {

struct GameSceneParts;

// The results screen's own pieces, over the results panel that buildPanels lays out: the
// balances the count-ups change, the new-record badge, the dancing chick, the level bar's
// filling effect, the level-up burst and the chest panel, the first-gift introduction and the
// coin doubler's guide. Runs after buildPanels and before buildControls.
void buildResultsScreen(GameSceneParts& s);

} // namespace game
