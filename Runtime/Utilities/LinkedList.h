// Intrusive doubly linked lists that never own their nodes. A node sits inside the object it stands for
// (its owner); a list head is a node too. An unlinked node has null links; an empty head has null links
// or links to itself.
#pragma once

#include <cstddef>

template <class T> class ListNode
{
public:
    explicit ListNode(T* data = nullptr) : m_Data(data) {}
    // A node unlinks itself when destroyed. (A head should be cleared first; List does that.)
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    T* GetData() const { return m_Data; }
    void SetData(T* data) { m_Data = data; }
    T& operator*() const { return *m_Data; }
    T* operator->() const { return m_Data; }

    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrev() const { return m_Prev; }
    bool IsInList() const { return m_Next != nullptr && m_Next != this; }

    // Unlinks the node; no effect when it is not linked.
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }

    // Unlinks the node from any list and links it just before position (position may be a head:
    // then the node goes to the end of that list).
    static void InsertBefore(ListNode& node, ListNode& position)
    {
        if (&node == &position)
            return;
        node.RemoveFromList();
        position.MakeHead();
        node.m_Prev = position.m_Prev;
        node.m_Next = &position;
        position.m_Prev->m_Next = &node;
        position.m_Prev = &node;
    }
    // Unlinks the node from any list and appends it to the list of head.
    static void PushBack(ListNode& head, ListNode& node) { InsertBefore(node, head); }
    static void PushFront(ListNode& head, ListNode& node)
    {
        head.MakeHead();
        InsertBefore(node, *head.m_Next);
    }
    // Unlinks every node of the list (nodes are not freed) and leaves the head empty.
    static void ClearList(ListNode& head)
    {
        ListNode* node = head.m_Next;
        while (node != nullptr && node != &head)
        {
            ListNode* next = node->m_Next;
            node->m_Prev = node->m_Next = nullptr;
            node = next;
        }
        head.m_Prev = head.m_Next = nullptr;
    }
    // Exchanges the contents of two heads.
    static void SwapLists(ListNode& a, ListNode& b)
    {
        ListNode* aFirst = a.First();
        ListNode* aLast = a.Last();
        ListNode* bFirst = b.First();
        ListNode* bLast = b.Last();
        a.Attach(bFirst, bLast);
        b.Attach(aFirst, aLast);
    }
    static bool IsListEmpty(const ListNode& head) { return head.m_Next == nullptr || head.m_Next == &head; }

private:
    void MakeHead()
    {
        if (m_Next == nullptr)
            m_Prev = m_Next = this;
    }
    // First and last node of a head, null when empty.
    ListNode* First() const { return IsListEmpty(*this) ? nullptr : m_Next; }
    ListNode* Last() const { return IsListEmpty(*this) ? nullptr : m_Prev; }
    void Attach(ListNode* first, ListNode* last)
    {
        if (first == nullptr)
        {
            m_Prev = m_Next = nullptr;
            return;
        }
        m_Next = first;
        m_Prev = last;
        first->m_Prev = this;
        last->m_Next = this;
    }

    ListNode* m_Prev = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Data;
};

// A list head with iteration. Iterating survives the removal of the current node: the iterator reads the
// successor before the current node is handed out. (Removing other nodes during the walk is not safe.)
template <class T> class List
{
public:
    typedef ListNode<T> Node;

    List() = default;
    ~List() { Node::ClearList(m_Head); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    class iterator
    {
    public:
        iterator(Node* node, Node* head) : m_Node(node), m_Head(head) { Fetch(); }
        Node& operator*() const { return *m_Node; }
        Node* operator->() const { return m_Node; }
        iterator& operator++()
        {
            m_Node = m_Next;
            Fetch();
            return *this;
        }
        bool operator==(const iterator& o) const { return m_Node == o.m_Node; }
        bool operator!=(const iterator& o) const { return m_Node != o.m_Node; }

    private:
        void Fetch() { m_Next = (m_Node == m_Head || m_Node == nullptr) ? m_Head : m_Node->GetNext(); }
        Node* m_Node;
        Node* m_Head;
        Node* m_Next = nullptr;
    };

    iterator begin() { return iterator(Node::IsListEmpty(m_Head) ? &m_Head : m_Head.GetNext(), &m_Head); }
    iterator end() { return iterator(&m_Head, &m_Head); }

    void push_back(Node& node) { Node::PushBack(m_Head, node); }
    void push_front(Node& node) { Node::PushFront(m_Head, node); }
    void insert(Node& position, Node& node) { Node::InsertBefore(node, position); }
    void clear() { Node::ClearList(m_Head); }
    void swap(List& other) { Node::SwapLists(m_Head, other.m_Head); }
    bool empty() const { return Node::IsListEmpty(m_Head); }
    size_t size() const
    {
        size_t n = 0;
        for (const Node* node = m_Head.GetNext(); node != nullptr && node != &m_Head; node = node->GetNext())
            ++n;
        return n;
    }
    Node& head() { return m_Head; }

private:
    Node m_Head;
};
