#include "app/widgets/key_capture_field.h"

#include <vector>

#include <QTest>

#include <gtest/gtest.h>

#include "app/utils/key_cap_labels.h"
#include "app/utils/key_code.h"
#include "app/widgets/theme.h"
#include "tests/widgets/x_keys.h"

namespace app::testing_window {
namespace {

KeyId id(KeyCode code) {
    return logicalKey(code);
}

TEST(KeyCaptureField, AccumulatesEveryKeyPressedWhetherHeldTogetherOrNot) {
    KeyCaptureField field;
    press(&field, controlLeftKey);
    release(&field, controlLeftKey);
    tap(&field, digitKey(1));
    EXPECT_EQ(field.keys().keys(),
              (std::vector<KeyId>{id(KeyCode::controlLeft), id(KeyCode::digit1)}));
}

TEST(KeyCaptureField, TellsLeftAndRightModifiersApart) {
    struct Case {
        XKey key;
        KeyCode expected;
    };
    const Case cases[] = {
        {controlLeftKey, KeyCode::controlLeft}, {controlRightKey, KeyCode::controlRight},
        {shiftLeftKey, KeyCode::shiftLeft},     {shiftRightKey, KeyCode::shiftRight},
        {altLeftKey, KeyCode::altLeft},         {altRightKey, KeyCode::altRight},
        {metaLeftKey, KeyCode::metaLeft},       {metaRightKey, KeyCode::metaRight},
    };
    for (const Case& c : cases) {
        KeyCaptureField field;
        press(&field, c.key);
        EXPECT_EQ(field.keys(), KeySet{id(c.expected)}) << c.key.keycode;
    }
}

TEST(KeyCaptureField, RepeatsReleasesAndKeysWithoutAPhysicalKeyAddNothing) {
    KeyCaptureField field;
    int pressed = 0;
    QObject::connect(&field, &KeyCaptureField::keyPressed, [&pressed] { ++pressed; });
    press(&field, f1Key);
    press(&field, f1Key, true);
    press(&field, f1Key);  // pressed again after a release the window missed
    release(&field, f2Key);
    QTest::keyClick(&field, Qt::Key_A);  // made up by a program: no key code behind it
    EXPECT_EQ(field.keys(), KeySet{id(KeyCode::f1)});
    EXPECT_EQ(pressed, 2);
}

TEST(KeyCaptureField, TakesTheKeysThatWouldMoveTheFocusOrCloseADialog) {
    KeyCaptureField field;
    for (XKey key : {tabKey, escapeKey, returnKey}) {
        tap(&field, key);
    }
    EXPECT_EQ(field.keys(), (KeySet{id(KeyCode::tab), id(KeyCode::escape), id(KeyCode::enter)}));
}

TEST(KeyCaptureField, AClickFocusesItAndStartsItOver) {
    QWidget window;
    auto* field = new KeyCaptureField(KeySet{id(KeyCode::f5)}, &window);
    int clicked = 0;
    QObject::connect(field, &KeyCaptureField::clicked, [&clicked, field] {
        EXPECT_TRUE(field->keys().empty());
        ++clicked;
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(field->hasFocus());

    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->keys().empty());
    EXPECT_EQ(clicked, 1);
}

TEST(KeyCaptureField, LooksLikeAnInputThatShowsItsKeysAsCaps) {
    QWidget window;
    auto* field = new KeyCaptureField(KeySet{id(KeyCode::keyA), id(KeyCode::controlLeft)}, &window);
    window.resize(300, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_GE(field->sizeHint().height(), 40);
    EXPECT_GE(field->heightForWidth(300), 40);
    EXPECT_EQ(field->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(keyCapLabels(field->keys()), (std::vector<std::string>{"\u2303", "A"}));

    field->resize(300, 40);
    const auto lineColour = [field] {
        return field->grab().toImage().pixelColor(field->width() / 2, field->height() - 1);
    };
    EXPECT_NE(lineColour(), theme::primary());
    field->setFocus();
    EXPECT_EQ(lineColour(), theme::primary());
}

}  // namespace
}  // namespace app::testing_window
