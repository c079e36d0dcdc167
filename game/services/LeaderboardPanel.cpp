/*
 * Builds the leaderboard as a new tree of scene objects from a view and returns its root.
 * shownRows() chooses which flyers fit, then the rows, the player's best totals and a closing line
 * on the player's standing are laid out, with leaderboardMetres() writing the distances. The texts
 * are set once and not updated afterwards, so a changed view needs a new panel. Ranks are taken as
 * positions in the field counted from 1, with 0 for a player without a place.
 */
#include "game/services/LeaderboardPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/LocalLeaderboard.h"

namespace game {

namespace {
using eng::UiRect;

constexpr int kPanelCanvasOrder = 90; // over the game's panels, under an advert
constexpr std::size_t kRows = 10;
constexpr std::size_t kBestRows = 6;
// Ten rows of 38 take 380 of the 400 units given to the field below, so more or taller rows need a
// taller group.
constexpr float kRowHeight = 38.f;

// The rows the board shows: the top of the field, and the player's own row in the last place
// when the player ranks below it.
std::vector<std::pair<int, const Flyer*>> shownRows(const LeaderboardView& v) {
  // The pointers lead into the view's own field, so the rows must not outlive it or a change to
  // that field.
  std::vector<std::pair<int, const Flyer*>> rows;
  // Rank 10 still fits in the plain top ten. Rank 11 gives places 1 to 9 and then 11, which keeps
  // the total at ten rows.
  const bool playerBelow = v.playerRank > static_cast<int>(kRows);
  const std::size_t top = std::min(v.field.size(), playerBelow ? kRows - 1 : kRows);
  for (std::size_t i = 0; i < top; ++i) {
    rows.emplace_back(static_cast<int>(i) + 1, &v.field[i]);
  }
  if (playerBelow) {
    // Relies on the rank being no greater than the size of the field; it is not checked here.
    rows.emplace_back(v.playerRank, &v.field[static_cast<std::size_t>(v.playerRank) - 1]);
  }
  return rows;
}
} // namespace

std::string leaderboardMetres(std::int64_t metres, bool spanish) {
  // The sign is set aside while grouping, or it would count as a digit and -123 would come out as
  // "-,123".
  std::string digits = std::to_string(metres < 0 ? -metres : metres);
  // Works from the right, so an insertion does not shift the places still to come: 1234567 is cut
  // at 4, then at 1, giving 1,234,567. The index is signed because it starts at zero or below for
  // three digits or fewer, and the loop then adds nothing.
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), spanish ? "." : ",");
  }
  return (metres < 0 ? "-" : "") + digits + " m";
}

eng::GameObject& buildLeaderboardPanel(eng::Engine& e, const LeaderboardView& v, bool spanish,
                                       std::function<void()> onClose) {
  eng::GameObject& root = e.createObject("PanelRanking");
  root.addComponent<eng::Canvas>().sortingOrder = kPanelCanvasOrder;
  eng::GameObject& veil = kit::veil(e, root, "Velo", eng::Color{24, 18, 30, 200}).gameObject();
  eng::GameObject& c =
      kit::panel(e, veil, "Tarjeta", UiRect::at({0.5f, 0.5f}, {}, {1000.f, 620.f}), "ui/panel_paper").gameObject();

  kit::picture(e, c, "Icono", "ui/icon_ranking", UiRect::at({0.f, 0.f}, {40.f, 28.f}, {64.f, 64.f}));
  kit::label(e, c, "Titulo", spanish ? "MEJORES VOLADORES" : "BEST FLYERS",
             UiRect::at({0.f, 0.f}, {120.f, 30.f}, {700.f, 60.f}),
             kit::Style{.size = 46, .color = palette::kCoral, .bold = true, .align = eng::HAlign::Left});
  // The button does no more than call onClose, so taking the panel down is left to the callback.
  kit::roundButton(e, c, "CerrarRanking", "ui/icon_close", UiRect::at({1.f, 0.f}, {-30.f, 22.f}, {72.f, 72.f}),
                   palette::kCream, std::move(onClose))
      .answersKeys = true;

  // The field, best first, the player's row picked out.
  eng::GameObject& field = kit::group(e, c, "Clasificacion", UiRect::at({0.f, 0.f}, {40.f, 110.f}, {560.f, 400.f}));
  const auto rows = shownRows(v);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The place is the rank in the whole field, so in the last row it can differ from the row's
    // own number.
    const auto [place, flyer] = rows[i];
    // Two units less than the row pitch leaves a thin gap between neighbouring rows.
    const UiRect rect = UiRect::at({0.f, 0.f}, {0.f, static_cast<float>(i) * kRowHeight}, {560.f, kRowHeight - 2.f});
    eng::GameObject& row = kit::group(e, field, "Fila" + std::to_string(i + 1), rect);
    if (flyer->player) {
      eng::Image& mark = kit::panel(e, row, "Tu", UiRect::fill(), "ui/white");
      mark.color = palette::kButter;
      mark.sliceBorder = 0.f;
      mark.raycastTarget = false;
    }
    const kit::Style style{.size = 26, .color = flyer->player ? palette::kInk : palette::kPlum, .bold = flyer->player};
    kit::label(e, row, "Puesto", std::to_string(place) + ".", UiRect::at({0.f, 0.5f}, {8.f, 0.f}, {56.f, 36.f}),
               kit::Style{style.size, style.color, true, eng::HAlign::Right});
    kit::label(e, row, "Nombre", flyer->name, UiRect::at({0.f, 0.5f}, {78.f, 0.f}, {290.f, 36.f}),
               kit::Style{style.size, style.color, style.bold, eng::HAlign::Left});
    kit::label(e, row, "Total", leaderboardMetres(flyer->score, spanish),
               UiRect::at({1.f, 0.5f}, {-12.f, 0.f}, {190.f, 36.f}),
               kit::Style{style.size, style.color, style.bold, eng::HAlign::Right});
  }

  // The player's own best totals, each with the day it was reached.
  eng::GameObject& mine = kit::group(e, c, "TusTotales", UiRect::at({1.f, 0.f}, {-40.f, 110.f}, {330.f, 400.f}));
  kit::label(e, mine, "Cabecera", spanish ? "Tus mejores totales" : "Your best totals",
             UiRect::at({0.f, 0.f}, {0.f, 0.f}, {330.f, 40.f}),
             kit::Style{.size = 28, .color = palette::kInk, .bold = true, .align = eng::HAlign::Left});
  if (v.best.empty()) {
    kit::label(e, mine, "Ninguno", spanish ? "Aún ninguno: vuela y vuelve a mirar." : "None yet: fly, then look again.",
               UiRect::at({0.f, 0.f}, {0.f, 50.f}, {330.f, 80.f}),
               kit::Style{.size = 24, .color = palette::kPlum, .align = eng::HAlign::Left});
  }
  // Shows at most six totals, in the order the view holds them; only the first is bold.
  for (std::size_t i = 0; i < std::min(v.best.size(), kBestRows); ++i) {
    // The first 50 units are left to the heading, so the totals start at 50, 88, 126 and so on.
    const float y = 50.f + static_cast<float>(i) * kRowHeight;
    eng::GameObject& row =
        kit::group(e, mine, "Total" + std::to_string(i + 1), UiRect::at({0.f, 0.f}, {0.f, y}, {330.f, 36.f}));
    kit::label(e, row, "Metros", leaderboardMetres(v.best[i].score, spanish),
               UiRect::at({0.f, 0.5f}, {}, {170.f, 36.f}),
               kit::Style{.size = 26, .color = palette::kInk, .bold = i == 0, .align = eng::HAlign::Left});
    kit::label(e, row, "Fecha", v.best[i].date, UiRect::at({1.f, 0.5f}, {}, {150.f, 36.f}),
               kit::Style{.size = 22, .color = palette::kPlum, .align = eng::HAlign::Right});
  }

  // Where the player stands, and who is next to pass.
  std::string standing;
  // Rank 0 has to be handled apart, because the lookup below subtracts one from the rank to index
  // the field.
  if (v.playerRank == 0) {
    standing = spanish ? "Termina un vuelo para entrar en la clasificación." : "Finish a flight to join the board.";
  } else {
    const std::string of = std::to_string(v.field.size());
    standing = spanish ? "Tu puesto: " + std::to_string(v.playerRank) + " de " + of
                       : "Your rank: " + std::to_string(v.playerRank) + " of " + of;
    if (v.next) {
      const std::string gap =
          leaderboardMetres(v.next->score - v.field[static_cast<std::size_t>(v.playerRank) - 1].score + 1, spanish);
      standing += spanish ? "  ·  " + gap + " más para pasar a " + v.next->name
                          : "  ·  " + gap + " more to pass " + v.next->name;
    } else {
      standing += spanish ? "  ·  ¡Nadie vuela más que tú!" : "  ·  Nobody flies further!";
    }
  }
  kit::label(e, c, "TuPuesto", standing, UiRect::at({0.5f, 1.f}, {0.f, -50.f}, {940.f, 44.f}),
             kit::Style{.size = 24, .color = palette::kDeepSky, .bold = true});
  return root;
}

} // namespace game
