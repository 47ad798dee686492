using System.Collections.Generic;

// A walk over 1,000 items of the kit's intrusive list with a pooled walker (as the animation
// runner walks its running animations every frame), against a walk over a List<T> of the same items.
[GameBenchmark(1000)]
public static class LinkedListWalkBench
{
    const int kItems = 1000;
    static readonly VexLinkedList<LinkNode<int>> s_List = MakeList();
    static readonly List<LinkNode<int>> s_Plain = MakePlain();

    // Each list holds nodes of its own: a node sits in one intrusive list only.
    static VexLinkedList<LinkNode<int>> MakeList()
    {
        var list = new VexLinkedList<LinkNode<int>>();
        for (int i = kItems - 1; i >= 0; i--)
            list.Add(new LinkNode<int>(i));
        return list;
    }

    static List<LinkNode<int>> MakePlain()
    {
        var plain = new List<LinkNode<int>>(kItems);
        for (int i = 0; i < kItems; i++)
            plain.Add(new LinkNode<int>(i));
        return plain;
    }

    // Every iteration walks the whole list once.
    public static double Measured(int iterations)
    {
        long sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            ListWalker<LinkNode<int>> walker = s_List.GetWalker();
            while (walker.Current != null)
            {
                sum += walker.Current.value;
                walker.Next();
            }
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        long sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            List<LinkNode<int>> plain = s_Plain;
            for (int k = 0; k < plain.Count; k++)
                sum += plain[k].value;
        }
        return sum;
    }
}
