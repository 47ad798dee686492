// Intrusive lists: nodes live in their owners, heads are nodes, nothing is owned.
#include "Runtime/Utilities/LinkedList.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{
struct Item
{
    explicit Item(int v) : value(v), node(this) {}
    int value;
    ListNode<Item> node;
};
typedef ListNode<Item> Node;

std::vector<int> Values(List<Item>& list)
{
    std::vector<int> out;
    for (Node& n : list)
        out.push_back(n->value);
    return out;
}

std::vector<int> Values(Node& head)
{
    std::vector<int> out;
    for (Node* n = head.GetNext(); n != nullptr && n != &head; n = n->GetNext())
        out.push_back(n->GetData()->value);
    return out;
}

TEST(LinkedList, PushBackMovesANodeOutOfItsOldList)
{
    Item a(1), b(2), c(3);
    List<Item> first, second;
    first.push_back(a.node);
    first.push_back(b.node);
    first.push_back(c.node);
    EXPECT_EQ(Values(first), (std::vector<int>{1, 2, 3}));

    second.push_back(b.node); // unlinks from first
    EXPECT_EQ(Values(first), (std::vector<int>{1, 3}));
    EXPECT_EQ(Values(second), (std::vector<int>{2}));

    first.push_back(a.node); // to the end of its own list
    EXPECT_EQ(Values(first), (std::vector<int>{3, 1}));
    first.push_front(b.node);
    EXPECT_EQ(Values(first), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(first.size(), 3u);
}

TEST(LinkedList, InsertBeforeAndRemove)
{
    Item a(1), b(2), c(3);
    Node head; // a bare head, as the engine's managers hold them
    Node::PushBack(head, a.node);
    Node::PushBack(head, c.node);
    Node::InsertBefore(b.node, c.node);
    EXPECT_EQ(Values(head), (std::vector<int>{1, 2, 3}));

    b.node.RemoveFromList();
    EXPECT_FALSE(b.node.IsInList());
    b.node.RemoveFromList(); // no effect when unlinked
    EXPECT_EQ(Values(head), (std::vector<int>{1, 3}));

    {
        Item temporary(9);
        Node::PushBack(head, temporary.node);
        EXPECT_EQ(Values(head), (std::vector<int>{1, 3, 9}));
    } // a destroyed node leaves its list
    EXPECT_EQ(Values(head), (std::vector<int>{1, 3}));
    Node::ClearList(head);
}

TEST(LinkedList, ClearListUnlinksWithoutFreeing)
{
    Item a(1), b(2);
    Node head;
    Node::PushBack(head, a.node);
    Node::PushBack(head, b.node);
    Node::ClearList(head);
    EXPECT_TRUE(Node::IsListEmpty(head));
    EXPECT_FALSE(a.node.IsInList());
    EXPECT_FALSE(b.node.IsInList());
    EXPECT_EQ(a.value, 1);
    Node::PushBack(head, b.node); // the head is usable again
    EXPECT_EQ(Values(head), (std::vector<int>{2}));
    Node::ClearList(head);
}

TEST(LinkedList, SwapLists)
{
    Item a(1), b(2), c(3);
    List<Item> x, y, empty;
    x.push_back(a.node);
    x.push_back(b.node);
    y.push_back(c.node);
    x.swap(y);
    EXPECT_EQ(Values(x), (std::vector<int>{3}));
    EXPECT_EQ(Values(y), (std::vector<int>{1, 2}));
    y.swap(empty);
    EXPECT_TRUE(y.empty());
    EXPECT_EQ(Values(empty), (std::vector<int>{1, 2}));
    // The moved nodes now belong to the other head: removal and append work there.
    a.node.RemoveFromList();
    Node::PushBack(empty.head(), a.node);
    EXPECT_EQ(Values(empty), (std::vector<int>{2, 1}));
}

TEST(LinkedList, WalkSurvivesRemovalOfTheCurrentNode)
{
    std::deque<Item> items; // nodes never move
    for (int i = 0; i < 6; ++i)
        items.emplace_back(i);
    List<Item> list;
    for (Item& item : items)
        list.push_back(item.node);

    std::vector<int> visited;
    List<Item> odd;
    for (Node& n : list)
    {
        visited.push_back(n->value);
        if (n->value % 2 == 0)
            n.RemoveFromList();
        else
            odd.push_back(n); // moving the current node to another list is removal too
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Values(odd), (std::vector<int>{1, 3, 5}));
}
} // namespace
