// The input event record: initial values, layout and ownership of the command name.
#include "Runtime/Input/InputEvent.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>

namespace
{
TEST(InputEvent, InitialisedAsIgnoreWithNoName)
{
    InputEvent e;
    EXPECT_EQ(InputEvent::kIgnore, e.type);
    EXPECT_EQ(0.0F, e.mousePosition.x);
    EXPECT_EQ(0.0F, e.delta.y);
    EXPECT_EQ(0, e.button);
    EXPECT_EQ(0.0F, e.pressure);
    EXPECT_EQ(0, e.character);
    EXPECT_EQ(0, e.keyCode);
    EXPECT_EQ(nullptr, e.commandName);
}

// Each offset is the one before plus that field's size: the two-float vectors take 8 bytes (4 to
// 12, 12 to 20), while character and keyCode take 2 each (36, 38). The pointer then falls on 40, a
// multiple of 8, so it needs no padding in a 64-bit build.
TEST(InputEvent, LayoutMatchesTheManagedPayload)
{
    // The managed Event mirrors these offsets; a reorder here must be a reorder there.
    EXPECT_EQ(0u, offsetof(InputEvent, type));
    EXPECT_EQ(4u, offsetof(InputEvent, mousePosition));
    EXPECT_EQ(12u, offsetof(InputEvent, delta));
    EXPECT_EQ(20u, offsetof(InputEvent, button));
    EXPECT_EQ(24u, offsetof(InputEvent, modifiers));
    EXPECT_EQ(28u, offsetof(InputEvent, pressure));
    EXPECT_EQ(32u, offsetof(InputEvent, clickCount));
    EXPECT_EQ(36u, offsetof(InputEvent, character));
    EXPECT_EQ(38u, offsetof(InputEvent, keyCode));
    EXPECT_EQ(40u, offsetof(InputEvent, commandName));
}

TEST(InputEvent, CopyOwnsADistinctName)
{
    InputEvent source;
    source.type = InputEvent::kMouseDrag;
    source.mousePosition = Vector2f(3.0F, 4.0F);
    // A negative key code and the largest 16-bit character show that keyCode is signed and
    // character unsigned; with the signs mixed up, the comparisons at the end would fail.
    source.keyCode = -2;
    source.character = 0xFFFF;
    source.SetCommandName("Copy");
    std::unique_ptr<InputEvent> copy;
    {
        // The temporary dies at the end of this block and releases its own name. A copy that
        // shared the pointer would be left with a dangling one.
        InputEvent temporary(source);
        copy = std::make_unique<InputEvent>(temporary);
    }
    ASSERT_NE(nullptr, copy->commandName);
    EXPECT_NE(source.commandName, copy->commandName);
    source.SetCommandName(nullptr); // releases the source's string
    EXPECT_STREQ("Copy", copy->commandName);
    EXPECT_EQ(InputEvent::kMouseDrag, copy->type);
    EXPECT_EQ(4.0F, copy->mousePosition.y);
    EXPECT_EQ(-2, copy->keyCode);
    EXPECT_EQ(0xFFFF, copy->character);
}

TEST(InputEvent, AssignmentReplacesOrClearsTheName)
{
    InputEvent named;
    named.SetCommandName("Paste");
    InputEvent target;
    target.SetCommandName("Old");

    // The target already owns "Old", so assignment has to give up that string and take its own
    // copy of "Paste".
    target = named;
    ASSERT_NE(nullptr, target.commandName);
    EXPECT_STREQ("Paste", target.commandName);
    EXPECT_NE(named.commandName, target.commandName);

    InputEvent unnamed;
    target = unnamed;
    EXPECT_EQ(nullptr, target.commandName);
}

// Assignment that released the old name before copying the new one would read a freed string here,
// since both are the same. The reference avoids the warning some compilers give for a plain e = e.
TEST(InputEvent, SelfAssignmentKeepsTheName)
{
    InputEvent e;
    e.SetCommandName("SelectAll");
    e.type = InputEvent::kUsed;
    InputEvent& alias = e;
    e = alias;
    ASSERT_NE(nullptr, e.commandName);
    EXPECT_STREQ("SelectAll", e.commandName);
    EXPECT_EQ(InputEvent::kUsed, e.type);
}
} // namespace
