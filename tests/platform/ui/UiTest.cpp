// Tests of the small UI widgets: Image fill, sprites read from the engine's types alone, Slider range, whole
// numbers, fill and change bindings, Text fields, InputField limits, masking and end-of-edit bindings, and
// the loader's messages for bad values in widget fields.
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Handle;
using platform::Image;
using platform::ImageType;
using platform::InputField;
using platform::RectTransform;
using platform::Slider;
using platform::SliderDirection;
using platform::Text;

namespace {

// A game component that listens to widgets: records slider values and what an input field holds. It
// carries a sprite as the game's own components do.
class Listener : public platform::Component {
public:
    // Arguments of OnValue in call order, so a test can compare the whole sequence and notice a
    // missing call as well as an extra one.
    std::vector<float> values;
    std::vector<std::string> submitted;
    // Set from a path in the scene text. Submit reads through it, so a scene that binds Submit has
    // to give this field too.
    Handle<InputField> field;
    platform::Sprite picture;

    void OnValue(float value) { values.push_back(value); }
    // Takes no argument and reads the field at the moment of the call, so the recorded string
    // shows what the field held when its binding ran.
    void Submit() { submitted.push_back(field->Text()); }

    // The strings given here are the keys and method names the scene texts use. The loader's
    // message for an unknown method lists "OnValue, Submit", so renaming or adding a method
    // changes a message expected in the last test.
    static void Describe(platform::TypeBuilder<Listener>& type) {
        type.Field<&Listener::field>("field")
            .Field<&Listener::picture>("picture")
            .Method<&Listener::OnValue>("OnValue")
            .Method<&Listener::Submit>("Submit");
    }
};

class UiTest : public testing_support::SceneFixture {
protected:
    // GoogleTest runs this once, before the suite's first test. The listener's registered name is
    // the one scenes give as "type" and after the '#' of a binding's target.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<Listener>("UiTestListener");
    }

    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    // The message of the fault the text holds, or "" when it builds.
    std::string FaultOf(const std::string& text) {
        // Uses the same file name as Build, and the expected messages begin with that name, so it
        // can't be changed here alone.
        return testing_support::SceneFaultOf(engine, "fixture.json", text);
    }
    Listener& MakeListener() {
        return engine.ActiveScene().CreateObject("Listener").AddComponent<Listener>();
    }
};

// A scene with one widget of `type` on /Canvas/Widget, given `fields`, and a listener on /Game.
std::string WidgetScene(const std::string& type, const std::string& fields) {
    // `fields` is pasted between the braces as it stands, so it must be a comma-separated list of
    // JSON members without braces of its own. The listener is present whatever the widget type,
    // which lets bindings name /Game#UiTestListener.
    return R"({"objects": [
        {"name": "Game", "components": [{"type": "UiTestListener"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Widget", "components": [{"type": "RectTransform"}, {"type": ")" +
           type + R"(", "fields": {)" + fields + R"(}}]}]}]})";
}

TEST_F(UiTest, ImageFillIsClampedToZeroToOne) {
    struct Case {
        float amount;
        float expected;
    };
    // Both ends, one value inside and one beyond each end: -0.5 is raised to 0, 1.7 is lowered to
    // 1, and the ends themselves pass unchanged.
    const std::vector<Case> cases = {{.amount = -0.5f, .expected = 0.0f},
                                     {.amount = 0.0f, .expected = 0.0f},
                                     {.amount = 0.25f, .expected = 0.25f},
                                     {.amount = 1.0f, .expected = 1.0f},
                                     {.amount = 1.7f, .expected = 1.0f}};
    Image& image = engine.ActiveScene().CreateObject("Bar").AddComponent<Image>();
    for (const Case& c : cases) {
        image.SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.expected) << "set to " << c.amount;
    }
}

TEST_F(UiTest, ImageFieldsAreReadAndAFileFillBeyondOneReadsAsOne) {
    // The fill of 2 is out of range on purpose: a value that arrives through the loader must be
    // held to the same limits as one given to SetFillAmount.
    Build(WidgetScene("Image", R"("sprite": "Dress", "color": [0, 0, 0, 1], "raycastTarget": false,
        "preserveAspect": true, "type": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 2)"));
    const Image& image = Get<Image>("/Canvas/Widget");
    EXPECT_EQ(image.sprite, "Dress");
    EXPECT_EQ(image.color, platform::colors::kBlack);
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_TRUE(image.preserveAspect);
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_EQ(image.fillMethod, platform::FillMethod::Vertical);
    EXPECT_EQ(image.fillOrigin, 1);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(UiTest, ASpriteIsReadWithTheEngineTypesAloneAndItsFieldsAreChecked) {
    // The sprite is a nested object inside a component's field, so this covers reading a value
    // type member by member.
    Build(R"({"objects": [{"name": "Game", "components": [
        {"type": "UiTestListener", "fields": {"picture": {"name": "coin", "width": 64, "height": 32}}}]}]})");
    const platform::Sprite& picture = Get<Listener>("/Game").picture;
    EXPECT_TRUE(picture.IsSet());
    EXPECT_EQ(picture.name, "coin");
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 32);
    EXPECT_FALSE(platform::Sprite{}.IsSet()) << "no name is no picture";

    // An unknown key inside the nested object is refused, not skipped. The message still names the
    // outer field, picture, and then lists the keys Sprite does accept.
    EXPECT_EQ(
        FaultOf(R"({"objects": [{"name": "Game", "components": [
                  {"type": "UiTestListener", "fields": {"picture": {"name": "coin", "size": 64}}}]}]})"),
        "fixture.json: object /Game, component UiTestListener, field picture: expected a field of Sprite "
        "(name, width, height), found 'size'");
}

TEST_F(UiTest, SliderValueStaysInItsRangeAndWholeNumbersRoundHalvesToEven) {
    struct Case {
        float min, max;
        // Has a default so that the fractional cases can leave it out. Designated initializers
        // must follow the order of declaration, so moving this member means reordering the cases.
        bool whole = false;
        float input;
        float expected;
        float normalized;
    };
    // The normalized value is (value - min) / (max - min): 15 in 10..20 gives 5 / 10 = 0.5. With
    // 3..3 that would divide by zero, and 0 is expected instead. In whole numbers 40.5 and 41.5
    // both lie halfway and go to their even neighbours, 40 and 42.
    const std::vector<Case> cases = {
        {.min = 0, .max = 100, .input = 40.7f, .expected = 40.7f, .normalized = 0.407f},
        {.min = 0, .max = 100, .input = -5, .expected = 0, .normalized = 0},
        {.min = 0, .max = 100, .input = 150, .expected = 100, .normalized = 1},
        {.min = 0, .max = 100, .whole = true, .input = 40.7f, .expected = 41, .normalized = 0.41f},
        {.min = 0, .max = 100, .whole = true, .input = 40.5f, .expected = 40, .normalized = 0.40f},
        {.min = 0, .max = 100, .whole = true, .input = 41.5f, .expected = 42, .normalized = 0.42f},
        {.min = 10, .max = 20, .input = 15, .expected = 15, .normalized = 0.5f},
        {.min = 3, .max = 3, .input = 7, .expected = 3, .normalized = 0},
        // An upside-down range: the minimum wins.
        {.min = 5, .max = 1, .input = 3, .expected = 5, .normalized = 0},
    };
    Slider& slider = engine.ActiveScene().CreateObject("Slider").AddComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input);
        // One slider serves all the cases, so its state is reset first. Rounding goes off and the
        // range opens to -1000..1000, wide enough that the input below is neither rounded nor cut
        // by what the previous case left behind.
        slider.SetWholeNumbers(false);
        slider.SetMinValue(-1000.0f);
        slider.SetMaxValue(1000.0f);
        // Stores the raw input before the range narrows, so the setters below work on a value that
        // may lie outside the new range, such as 150 when the maximum becomes 100.
        slider.SetValueWithoutNotify(c.input);
        slider.SetMinValue(c.min);
        // In the 5..1 case this puts the maximum below the minimum already set. The slider has to
        // accept that and settle on 5.
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.input);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected);
        // The normalized value is a float quotient, so it is compared with a small tolerance and
        // not for equality.
        EXPECT_NEAR(slider.NormalizedValue(), c.normalized, 1e-6f);
    }
}

TEST_F(UiTest, SliderChangesCallTheirBindingWithTheNewValueOnlyWhenTheValueMoves) {
    Build(WidgetScene("Slider", R"("maxValue": 100,
        "onValueChanged": [{"target": "/Game#UiTestListener", "method": "OnValue"}])"));
    Slider& slider = Get<Slider>("/Canvas/Widget");
    Listener& listener = Get<Listener>("/Game");

    // The first call moves the value and is recorded; the second sets the same number and is not.
    slider.SetValue(40.7f);
    slider.SetValue(40.7f);
    // 150 is cut to 100 and recorded. The 120 that follows is cut to 100 as well, so the value
    // does not move and nothing is called: the comparison is made on the cut value, not on the
    // input.
    slider.SetValue(150.0f);
    slider.SetValue(120.0f);
    // Brings the value down to 50 unrecorded, which leaves it above the maximum set next. Lowering
    // the maximum to 30 then moves the value and does call the binding, while a minimum of 0
    // leaves 30 where it is.
    slider.SetValueWithoutNotify(50.0f);
    slider.SetMaxValue(30.0f);
    slider.SetMinValue(0.0f);
    EXPECT_EQ(listener.values, (std::vector<float>{40.7f, 100.0f, 30.0f}))
        << "no call for an unchanged value, a value held at the top, a silent set or a range that keeps it";
    EXPECT_FLOAT_EQ(slider.Value(), 30.0f);
}

TEST_F(UiTest, ASliderBindingWithItsOwnArgumentGetsThatInsteadOfTheValue) {
    // No range or value is given, so the test relies on the defaults: the range must contain 0.5
    // and the starting value must differ from it, or the bindings would not run with these
    // results.
    Build(WidgetScene("Slider", R"("onValueChanged": [
        {"target": "/Game#UiTestListener", "method": "OnValue", "argument": 7},
        {"target": "/Game#UiTestListener", "method": "OnValue"}])"));
    Get<Slider>("/Canvas/Widget").SetValue(0.5f);
    // One change runs both bindings in the order they are listed: the fixed 7 first, then the
    // slider's own value.
    EXPECT_EQ(Get<Listener>("/Game").values, (std::vector<float>{7.0f, 0.5f}));
}

TEST_F(UiTest, AFilledFillImageShowsTheValueFromTheStartAndFollowsIt) {
    // The file's fillAmount of 0 disagrees with the slider on purpose. The value 250 is cut to
    // 100, which is 100 / 100 = 1, so a fill of 1 can only have been written by the slider.
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"},
            {"type": "Slider", "fields": {"maxValue": 100, "value": 250, "direction": "BottomToTop",
                                          "fillRect": "/Canvas/Bar/Fill"}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
            {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Vertical", "fillAmount": 0}}]}]}]}]})");
    Slider& slider = Get<Slider>("/Canvas/Bar");
    const Image& fill = Get<Image>("/Canvas/Bar/Fill");
    EXPECT_FLOAT_EQ(slider.Value(), 100.0f) << "a file value beyond the range reads as the maximum";
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f) << "the fill matches the value once the slider is enabled";

    // 40 out of 100 gives a fill of 0.4. `fill` is a reference to the live component, so it shows
    // the change without being fetched again.
    slider.SetValue(40.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f);
    const RectTransform& rect = Get<RectTransform>("/Canvas/Bar/Fill");
    // The anchors must stay at full size here. If the slider shrank them as it does for a plain
    // rectangle, the bar would be cut twice, showing 0.4 of 0.4, or 0.16.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.0f)) << "a filled image covers the whole bar";
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(UiTest, APlainFillRectSpansTheValueAlongTheDirection) {
    struct Case {
        SliderDirection direction;
        glm::vec2 anchorMin, anchorMax;
    };
    // At 0.25 the forward directions move the far anchor to 0.25, and the reverse ones move the
    // near anchor to 1 - 0.25 = 0.75. The other axis keeps its full span from 0 to 1. Vertical
    // anchors count up from the bottom.
    const std::vector<Case> cases = {
        {.direction = SliderDirection::LeftToRight, .anchorMin = {0, 0}, .anchorMax = {0.25f, 1}},
        {.direction = SliderDirection::RightToLeft, .anchorMin = {0.75f, 0}, .anchorMax = {1, 1}},
        {.direction = SliderDirection::BottomToTop, .anchorMin = {0, 0}, .anchorMax = {1, 0.25f}},
        {.direction = SliderDirection::TopToBottom, .anchorMin = {0, 0.75f}, .anchorMax = {1, 1}},
    };
    platform::Scene& scene = engine.ActiveScene();
    GameObject& bar = scene.CreateObject("Bar");
    Slider& slider = bar.AddComponent<Slider>();
    // The fill gets no Image, so the slider has no fill amount to set and must move the anchors
    // instead.
    RectTransform& fill = scene.CreateObject("Fill", bar).AddComponent<RectTransform>();
    slider.fillRect = Handle<RectTransform>(fill);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider.direction = c.direction;
        // Each case ends at 0.25, so setting 0.25 again would be an unchanged value. Passing
        // through 0 makes the value move, and the fill is laid out afresh for the new direction.
        slider.SetValue(0.0f);
        slider.SetValue(0.25f);
        // Exact comparison works because 0.25 and 0.75 have exact binary forms; other test values
        // might need a tolerance.
        EXPECT_EQ(fill.AnchorMin(), c.anchorMin);
        EXPECT_EQ(fill.AnchorMax(), c.anchorMax);
    }
}

TEST_F(UiTest, TextFieldsAreReadUnderTheirNames) {
    // In this raw string the \n is two characters, a JSON escape that the loader turns into a line
    // break. In the ordinary literal compared below, the C++ compiler does the same.
    Build(WidgetScene("Text", R"("text": "THIS IS NOT \n WEDDING", "fontSize": 6.6, "color": [1, 0, 0, 0.5],
        "alignment": "MiddleCenter", "raycastTarget": true)"));
    const Text& label = Get<Text>("/Canvas/Widget");
    EXPECT_EQ(label.text, "THIS IS NOT \n WEDDING");
    EXPECT_FLOAT_EQ(label.fontSize, 6.6f);
    EXPECT_EQ(label.color, platform::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(label.alignment, platform::TextAlignment::MiddleCenter);
    EXPECT_TRUE(label.raycastTarget);
}

TEST_F(UiTest, InputFieldTextNeverExceedsTheCharacterLimit) {
    struct Case {
        const char* name;
        // 0 stands for no limit, as the first case shows, not for a field that holds nothing.
        int limit;
        std::string start{};
        std::string typed{};
        std::string expected;
    };
    // Typing fills whatever room is left: "ab" with a limit of 3 takes one character of "cd" and
    // becomes "abc". The accented word has five characters in six bytes; a limit of 4 keeps four
    // characters, which are five bytes, where a cut by bytes would lose one "l" more.
    const std::vector<Case> cases = {
        {.name = "no limit", .limit = 0, .typed = "password", .expected = "password"},
        {.name = "typing stops at the limit", .limit = 5, .typed = "password", .expected = "passw"},
        {.name = "typing adds to what is there", .limit = 3, .start = "ab", .typed = "cd", .expected = "abc"},
        {.name = "a full field takes nothing", .limit = 2, .start = "ab", .typed = "c", .expected = "ab"},
        // "é" is two bytes of UTF-8 and one character.
        {.name = "characters, not bytes", .limit = 4, .typed = "h\xC3\xA9llo", .expected = "h\xC3\xA9ll"},
        {.name = "a set text is cut", .limit = 2, .start = "abc", .expected = "ab"},
    };
    InputField& field = engine.ActiveScene().CreateObject("Field").AddComponent<InputField>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lifts the previous case's limit first. The old text is still in the field and may be cut
        // by the new limit, which does no harm because SetText replaces it.
        field.SetCharacterLimit(0);
        field.SetCharacterLimit(c.limit);
        field.SetText(c.start);
        field.Type(c.typed);
        EXPECT_EQ(field.Text(), c.expected);
    }

    // Has to come before SetText: the loop leaves a limit of 2, which would cut "secret" to "se"
    // before the limit of 3 is tried.
    field.SetCharacterLimit(0);
    field.SetText("secret");
    field.SetCharacterLimit(3);
    EXPECT_EQ(field.Text(), "sec") << "a shorter limit cuts the text";
}

TEST_F(UiTest, APasswordShowsOneStarPerCharacter) {
    InputField& field = engine.ActiveScene().CreateObject("Field").AddComponent<InputField>();
    // Five characters in six bytes, so a mask that counted bytes would show six stars.
    field.SetText("h\xC3\xA9llo");
    EXPECT_EQ(field.DisplayText(), "h\xC3\xA9llo");
    // Only the content type changes and the text is not set again, so DisplayText must follow the
    // type in force when it is called.
    field.contentType = platform::InputContentType::Password;
    EXPECT_EQ(field.DisplayText(), "*****");
    EXPECT_EQ(field.Text(), "h\xC3\xA9llo") << "masking changes what is shown, not the text";
}

TEST_F(UiTest, EndEditRunsItsBindingsWhichReadTheText) {
    // The listener and the field refer to each other, and the listener comes first in the file.
    // Its path names an object further down, so the loader can't depend on the order in which
    // objects are written.
    Build(R"({"objects": [
        {"name": "Game", "components": [{"type": "UiTestListener", "fields": {"field": "/Canvas/Password"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Password", "components": [{"type": "RectTransform"}, {"type": "InputField", "fields": {
                "text": "abcdefgh", "characterLimit": 4, "contentType": "Password",
                "onEndEdit": [{"target": "/Game#UiTestListener", "method": "Submit"}]}}]}]}]})");
    InputField& field = Get<InputField>("/Canvas/Password");
    EXPECT_EQ(field.Text(), "abcd") << "a file text beyond the limit reads cut";
    EXPECT_EQ(field.CharacterLimit(), 4);

    // Records "abcd", the first of the two expected entries. The SetText that follows changes the
    // text without ending an edit, so it adds no entry.
    field.EndEdit();
    field.SetText("ab");
    field.interactable = false;
    field.Type("x");
    EXPECT_EQ(field.Text(), "ab") << "a field that is not interactable takes no typing";
    // Made interactable again before disabling, so that being disabled is the one thing left that
    // can stop the typing and the end of edit below.
    field.interactable = true;
    field.SetEnabled(false);
    field.Type("x");
    // Were this to run the binding, an "ab" would appear between the two entries expected at the
    // end.
    field.EndEdit();
    EXPECT_EQ(field.Text(), "ab") << "nor does a disabled one";
    field.SetEnabled(true);
    // Typing works again after enabling, and "abc" fits within the limit of 4, so the last EndEdit
    // records it whole.
    field.Type("c");
    field.EndEdit();
    EXPECT_EQ(Get<Listener>("/Game").submitted, (std::vector<std::string>{"abcd", "abc"}))
        << "a disabled field ends no edit";
}

TEST_F(UiTest, ABadValueInAWidgetFieldIsTheLoadersOneLineMessage) {
    struct Case {
        std::string type;
        std::string fields;
        std::string message;
    };
    // The start shared by the messages: file, object path, then component. Each case adds the
    // component's name, the field, what was expected and what was found.
    const std::string at = "fixture.json: object /Canvas/Widget, component ";
    // Whole messages are compared, so adding an enum name or rewording the loader means changing
    // these too. The values are near misses: /Game exists but has no RectTransform, 1 is not taken
    // as true, and 2.5 is not cut to 2. For a binding, the message also gives its index in the
    // list.
    const std::vector<Case> cases = {
        {.type = "Image",
         .fields = R"("fillAmount": "full")",
         .message = at + "Image, field fillAmount: expected a number, found the text 'full'"},
        {.type = "Image",
         .fields = R"("type": "Tiled")",
         .message = at + "Image, field type: expected one of Simple, Filled, Sliced (a ImageType), found the "
                         "text 'Tiled'"},
        {.type = "Image",
         .fields = R"("color": [1, 1, 1])",
         .message = at + "Image, field color: expected an array of 4 numbers, found an array of 3 values"},
        {.type = "Text",
         .fields = R"("alignment": "Centre")",
         .message =
             at +
             "Text, field alignment: expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
             "MiddleCenter, "
             "MiddleRight, LowerLeft, LowerCenter, LowerRight (a TextAlignment), found the text 'Centre'"},
        {.type = "Text",
         .fields = R"("fontSize": "big")",
         .message = at + "Text, field fontSize: expected a number, found the text 'big'"},
        {.type = "Slider",
         .fields = R"("fillRect": "/Game")",
         .message =
             at +
             "Slider, field fillRect: expected a path to a RectTransform component, found the text '/Game' "
             "(it has "
             "none)"},
        {.type = "Slider",
         .fields = R"("wholeNumbers": 1)",
         .message = at + "Slider, field wholeNumbers: expected true or false, found the number 1"},
        {.type = "Slider",
         .fields = R"("onValueChanged": [{"target": "/Game#UiTestListener", "method": "OnValu"}])",
         .message = at +
                    "Slider, field onValueChanged[0].method: expected a method of UiTestListener (OnValue, "
                    "Submit), found "
                    "the text 'OnValu'"},
        {.type = "InputField",
         .fields = R"("characterLimit": 2.5)",
         .message = at + "InputField, field characterLimit: expected a whole number, found the number 2.5"},
        {.type = "InputField",
         .fields = R"("contentType": "Email")",
         .message =
             at +
             "InputField, field contentType: expected one of Standard, Password (a InputContentType), found "
             "the "
             "text 'Email'"},
        {.type = "RectTransform",
         .fields = R"("anchorMin": "centre")",
         .message =
             at + "RectTransform, field anchorMin: expected an array of 2 numbers, found the text 'centre'"},
        {.type = "Canvas",
         .fields = R"("referenceResolution": [1080])",
         .message =
             at +
             "Canvas, field referenceResolution: expected an array of 2 numbers, found an array of 1 value"},
        {.type = "Canvas",
         .fields = R"("scaleMode": "Stretch")",
         .message = at + "Canvas, field scaleMode: expected one of ConstantPixelSize, ScaleWithScreenSize (a "
                         "CanvasScaleMode), "
                         "found the text 'Stretch'"},
        {.type = "Button",
         .fields = R"("interactable": "yes")",
         .message = at + "Button, field interactable: expected true or false, found the text 'yes'"},
    };
    for (const Case& c : cases) {
        // FaultOf gives "" for a scene that builds, so a bad value the loader accepts fails here
        // as an empty string against the message.
        EXPECT_EQ(FaultOf(WidgetScene(c.type, c.fields)), c.message);
    }
    // The counterpart to the cases above: it shows that the scene around the fields loads by
    // itself, so those faults come from the values put in.
    EXPECT_EQ(FaultOf(WidgetScene("Image", R"("fillAmount": 0.5)")), "") << "a good value loads";
}

} // namespace
