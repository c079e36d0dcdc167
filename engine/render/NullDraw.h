#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawBackend.h"

namespace eng {

// Draws nothing, and remembers what it was asked to draw so that tests can look: the back end
// of headless runs. Text is measured as if every character were 0.55 em wide.
class NullDraw : public DrawBackend {
public:
  struct Call {
    enum class Kind { Rect, Sprite, Triangles, Text } kind;
    std::string name; // sprite name or text
    Rect dest;        // sprites and rectangles: where; text: top-left corner only
    Color color;
    int pixelSize = 0;   // text
    int vertexCount = 0; // triangles
  };

  explicit NullDraw(Vec2 output = {1280.f, 720.f}) : output_(output) {}
  void setOutputSize(Vec2 output) { output_ = output; }
  // Sprites that exist, with their own size; any other sprite reports {0, 0}.
  void addSprite(std::string name, Vec2 size);

  [[nodiscard]] Vec2 outputSize() const override { return output_; }
  void beginFrame(Color clear) override;
  void setClip(const Rect* clip) override;
  void fillRect(const Rect& r, Color c) override;
  void drawSprite(const SpriteDraw& s) override;
  void drawTriangles(std::string_view sprite, Vec2 rasterSize, std::span<const SpriteVertex> vertices,
                     Color color) override;
  [[nodiscard]] Vec2 spriteSize(std::string_view sprite) override;
  [[nodiscard]] TextMetrics measureText(std::string_view utf8, int pixelSize, bool bold) override;
  void drawText(std::string_view utf8, int pixelSize, bool bold, Vec2 topLeft, Color color) override;
  void endFrame() override { ++frames_; }

  // What the last frame drew, in order.
  [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
  [[nodiscard]] std::vector<Call> callsOf(Call::Kind kind) const;
  [[nodiscard]] const Call* findText(std::string_view text) const;
  [[nodiscard]] const Call* findSprite(std::string_view name) const;
  [[nodiscard]] std::uint64_t frames() const { return frames_; }
  [[nodiscard]] Color clearColor() const { return clear_; }

  // Number of code points, the width the null back end gives a character.
  [[nodiscard]] static int codePoints(std::string_view utf8);

private:
  Vec2 output_;
  std::vector<Call> calls_;
  std::vector<std::pair<std::string, Vec2>> sprites_;
  Color clear_{};
  std::uint64_t frames_ = 0;
};

} // namespace eng
