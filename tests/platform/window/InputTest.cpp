// Window events reach the UI the way a player's input does: clicks, touches, the back key, typed text,
// and a resized window resizes the screen canvases.

#include <SDL.h>

#include "tests/platform/window/WindowFixture.h"

namespace window_test {
namespace {

void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A press and release at a point in window coordinates (y down), as the mouse or the first finger.
void PushClick(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  Push(event);
  event.type = SDL_MOUSEBUTTONUP;
  Push(event);
}

void PushTouch(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  Push(event);
}

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  Push(event);
  event.type = SDL_KEYUP;
  Push(event);
}

class WindowInputTest : public WindowTest {
 protected:
  // A button in the lower left quarter of the window.
  Button* MakeButton() {
    GameObject* object = Place(canvasObject, "Button", 0, 0, 320, 180);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->OnClick().AddListener([this] { ++clicks; });
    return button;
  }

  int clicks = 0;
};

TEST_F(WindowInputTest, MouseClicksArriveWithTheScreenFlippedToYUp) {
  MakeButton();
  PushClick(100, kHeight - 50);  // inside: 50 pixels above the bottom
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
  PushClick(100, 50);  // near the top: outside
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  MakeButton();
  PushTouch(SDL_FINGERDOWN, 7, 0.1f, 0.9f);
  PushTouch(SDL_FINGERDOWN, 8, 0.9f, 0.1f);  // a second finger elsewhere changes nothing
  PushTouch(SDL_FINGERUP, 8, 0.9f, 0.1f);
  PushTouch(SDL_FINGERUP, 7, 0.1f, 0.9f);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(key);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    Push(down);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    Push(up);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  }
}

TEST_F(WindowInputTest, TypedTextGoesToTheFocusedField) {
  GameObject* object = Place(canvasObject, "Field", 0, 0, 320, 180);
  object->AddComponent<Image>();
  auto* label = Place(object, "Label", 0, 0, 320, 180)->AddComponent<Text>();
  auto* field = object->AddComponent<InputField>();
  field->SetTextComponent(label);
  PushClick(100, kHeight - 50);
  Frame();
  Frame();
  ASSERT_TRUE(field->IsFocused());
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Việt", sizeof text.text.text);
  Push(text);
  PushKey(SDLK_BACKSPACE);
  Frame();
  Frame();
  EXPECT_EQ(field->GetText(), "Việ");
  PushKey(SDLK_RETURN);
  Frame();
  Frame();
  EXPECT_FALSE(field->IsFocused());
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInputTest, F12WritesAScreenshotAndClosingTheWindowQuits) {
  PushKey(SDLK_F12);
  Frame();
  EXPECT_FALSE(host->LastScreenshot().empty());
  EXPECT_TRUE(std::filesystem::exists(host->LastScreenshot()));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_TRUE(host->CloseRequested());
  EXPECT_FALSE(engine.IsRunning());
}

TEST_F(WindowInputTest, AResizedWindowResizesTheScreenAndItsCanvases) {
  SDL_SetWindowSize(host->NativeWindow(), 800, 450);
  for (int i = 0; i < 20 && Screen::Width() != 800; ++i) {
    SDL_Delay(10);
    Frame();
  }
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 450);
  EXPECT_EQ(host->DrawableWidth(), 800);
  // Authored for 640 x 360: the canvas now scales by 1.25.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.25f);
  Panel(0, 0, 320, 180, platform::Color{0.0f, 1.0f, 0.0f, 1.0f});
  const Picture shot = Shot();
  ASSERT_EQ(shot.width, 800);
  EXPECT_GT(shot.At(390, 215)[1], 200);
  EXPECT_LT(shot.At(410, 235)[1], 200);
}

TEST(WindowInputBridgeTest, HighDpiPositionsBecomeDrawablePixelsFromTheBottom) {
  platform::window::InputBridge bridge;
  // A 640 x 360 window backed by 1280 x 720 pixels.
  bridge.SetSizes(640, 360, 1280, 720);
  EXPECT_EQ(bridge.FromWindow(0.0f, 0.0f), glm::vec2(0.0f, 720.0f));
  EXPECT_EQ(bridge.FromWindow(320.0f, 360.0f), glm::vec2(640.0f, 0.0f));
  EXPECT_EQ(bridge.FromTouch(0.5f, 0.25f), glm::vec2(640.0f, 540.0f));
}

}  // namespace
}  // namespace window_test
