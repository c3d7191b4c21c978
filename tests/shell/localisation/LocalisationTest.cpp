// The edition decides the language at every start; static labels and pictures follow it once.

#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ads/AdHandler.h"
#include "shell/localisation/LocalConstString.h"
#include "shell/localisation/LocalizationImage.h"
#include "shell/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

// Checks that the edition decides the stored language and that labels and pictures take their
// content from it. Everything passes through the "Language" preference: the manager writes it when
// added, and the label and image components go by it on their first frame. Because a label decides
// only once, each case creates new objects in the same world. Edition and preferences are shared
// by the process, so the fixture selects the default preferences at both ends and puts the Global
// edition back.
struct Localisation : ::testing::Test {
  Localisation() { PlayerPrefs::UseDefault(); }
  ~Localisation() override {
    AdHandler::SetCurrentVersion(AdHandler::PublishVersion::Global);
    PlayerPrefs::UseDefault();
  }
  World world;
};

TEST_F(Localisation, TheEditionWritesItsLanguageOverWhatWasStored) {
  const struct {
    AdHandler::PublishVersion edition;
    const char* stored;
    const char* written;
    LocalizationManager::Language language;
  } cases[] = {
      {AdHandler::PublishVersion::Orvale, "en", "zh", LocalizationManager::Language::Chinese},
      {AdHandler::PublishVersion::Global, "zh", "en", LocalizationManager::Language::English},
  };
  for (const auto& c : cases) {
    AdHandler::SetCurrentVersion(c.edition);
    // The other language is stored first, so the check cannot pass on a value that was already
    // there.
    PlayerPrefs::SetString("Language", c.stored);
    auto& manager = world.CreateGameObject("LocalizationManager").AddComponent<LocalizationManager>();
    // No frame has run yet: the language is written while the component is being added, in time
    // for labels that read it on their first frame.
    EXPECT_EQ(PlayerPrefs::GetString("Language"), c.written);
    EXPECT_EQ(manager.CurrentLanguage, c.language);
  }
}

TEST_F(Localisation, AConstStringTakesTheWordingAndFontOfTheLanguageOnItsFirstFrame) {
  const struct {
    const char* language;
    const char* zh;
    const char* text;
    FontFace font;
  } cases[] = {
      {"en", "设置", "Settings", FontFace::Latin},
      {"zh", "设置", "设置", FontFace::Chinese},
      {"zh", "", "configured", FontFace::Chinese},  // no Chinese wording: keep the text, switch the font
      {"", "设置", "configured", FontFace::Latin},
      {"de", "设置", "configured", FontFace::Latin},
  };
  for (const auto& c : cases) {
    PlayerPrefs::SetString("Language", c.language);
    GameObject& label = world.CreateGameObject("Label");
    Text& text = label.AddComponent<Text>();
    // Differs from both wordings, so text the component left alone can be told from text it wrote.
    text.text = "configured";
    text.font = FontFace::Latin;
    auto& local = label.AddComponent<LocalConstString>();
    // The wordings are filled in before the frame below, because that frame is when the label
    // makes its one choice.
    local._en = "Settings";
    local._zh = c.zh;
    world.Frame(1.0 / 60);
    EXPECT_EQ(text.text, c.text) << c.language << " / " << c.zh;
    EXPECT_EQ(text.font, c.font) << c.language << " / " << c.zh;
    // It decided once: a later change of the preference is not followed.
    PlayerPrefs::SetString("Language", "en");
    // The Chinese cases carry the weight here: a label that still followed the preference would
    // now turn to "Settings".
    world.Frame(1.0 / 60);
    EXPECT_EQ(text.text, c.text);
  }
}

TEST_F(Localisation, AnImageShowsTheLanguagesPictureInItsOwnProportions) {
  const struct {
    const char* language;
    VectorSprite shown;
  } cases[] = {{"en", VectorSprite::Map}, {"zh", VectorSprite::Star}, {"xx", VectorSprite::Bus}};
  for (const auto& c : cases) {
    PlayerPrefs::SetString("Language", c.language);
    GameObject& picture = world.CreateGameObject("Picture");
    Image& image = picture.AddComponent<Image>();
    // Neither language uses this picture, so the unknown language "xx" is seen to leave the
    // image's own one in place.
    image.sprite = VectorSprite::Bus;
    auto& local = picture.AddComponent<LocalizationImage>();
    local.Sprite_en = VectorSprite::Map;
    local.Sprite_zh = VectorSprite::Star;
    world.Frame(1.0 / 60);
    EXPECT_EQ(image.sprite, c.shown) << c.language;
    // Holds for "xx" too, so keeping the proportions does not depend on a picture having been
    // swapped in.
    EXPECT_TRUE(image.preserveAspect);
  }
}

}  // namespace
}  // namespace omnibus
