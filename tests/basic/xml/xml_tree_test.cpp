/*
 * Builds small node trees, by hand or by parsing, changes them, and checks the links and the
 * number of nodes destroyed. Children and attributes hang in two doubly linked lists below a node,
 * which owns what is linked there, so each change has to keep parent, next and previous in step.
 * ExpectConsistent checks those links after several of the changes, and CountedNode reveals what
 * was deleted.
 */
#include "basic/source/xml/xml_node.h"

#include "tests/basic/xml/xml_test_util.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

// Covers one level: the node's children and its attributes, not their descendants. The first entry
// of each list must have no previous node.
void ExpectConsistent(const cXmlNode* node)
{
    const cXmlNode* heads[] = {node->firstChild, node->firstAttribute};
    for (const cXmlNode* head : heads) {
        const cXmlNode* previous = nullptr;
        for (const cXmlNode* n = head; n; n = n->next) {
            EXPECT_EQ(n->parent, node);
            EXPECT_EQ(n->previous, previous);
            previous = n;
        }
    }
}

TEST(XmlTree, AddFindAndDuplicates)
{
    cXmlNode root(cNameId("root"));
    // Equal names are allowed. New children go to the end of the list, and a lookup returns the
    // earliest match, here the first item.
    cXmlNode* first = root.AddChild("item");
    cXmlNode* second = root.AddChild("item");
    cXmlNode* attribute = root.AddAttribute("id");
    attribute->text = "7";
    EXPECT_EQ(root.FindChild("item"), first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(root.FindChild("missing"), nullptr);
    EXPECT_EQ(root.FindAttribute("id"), attribute);
    EXPECT_EQ(root.CountChildren(), 2);
    EXPECT_EQ(GetXmlAttributeText(&root, "id", "none"), "7");
    EXPECT_EQ(GetXmlAttributeText(&root, "absent", "none"), "none");
    ExpectConsistent(&root);
}

TEST(XmlTree, RemoveChildDeletesOnlyItsOwnChildren)
{
    int deaths = 0;
    cXmlNode root(cNameId("root"));
    cXmlNode other(cNameId("other"));
    auto* stranger = new CountedNode("s", deaths);
    LinkXmlNode(other.firstChild, &other, stranger);
    auto* mine = new CountedNode("m", deaths);
    LinkXmlNode(root.firstChild, &root, mine);
    LinkXmlNode(mine->firstChild, mine, new CountedNode("grandchild", deaths));

    // A node that hangs below another parent is refused and stays where it is, alive.
    EXPECT_FALSE(root.RemoveChild(stranger));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(other.firstChild, stranger);
    EXPECT_TRUE(root.RemoveChild(mine));
    // The removed node takes its subtree along: one for the child and one for the grandchild.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(root.firstChild, nullptr);
}

// Every node of a mixed tree goes exactly once: siblings after a subtree,
// a subtree ending at the last sibling, and an attribute that owns nodes.
TEST(XmlTree, ClearDeletesEveryNodeOnce)
{
    int deaths = 0;
    int made = 0;
    auto counted = [&](const char* name) {
        ++made;
        return new CountedNode(name, deaths);
    };
    cXmlNode root(cNameId("root"));
    LinkXmlNode(root.firstAttribute, &root, counted("id"));
    for (int i = 0; i < 3; ++i) {
        cXmlNode* child = counted("child");
        LinkXmlNode(root.firstChild, &root, child);
        LinkXmlNode(child->firstAttribute, child, counted("a"));
        LinkXmlNode(child->firstAttribute, child, counted("b"));
        cXmlNode* grand = counted("grand");
        LinkXmlNode(child->firstChild, child, grand);
        LinkXmlNode(grand->firstChild, grand, counted("leaf"));
        LinkXmlNode(child->firstChild, child, counted("grand"));
    }
    // Here an attribute is given a child of its own, so Clear has to descend through attributes as
    // well as children.
    cXmlNode* odd = root.firstChild->firstAttribute;
    LinkXmlNode(odd->firstChild, odd, counted("inside"));
    root.Clear();
    // The sum is 20: one attribute on the root, six nodes for each of the three children, and the
    // one inside the attribute. A lower count would mean a leak, a higher one a double delete.
    EXPECT_EQ(deaths, made);
    EXPECT_EQ(root.firstChild, nullptr);
    EXPECT_EQ(root.firstAttribute, nullptr);
    // The pool still hands out nodes afterwards.
    root.AddChild("again");
    EXPECT_EQ(root.CountChildren(), 1);
}

TEST(XmlTree, UnlinkRepairsNeighbours)
{
    cXmlNode root(cNameId("root"));
    cXmlNode* a = root.AddChild("a");
    cXmlNode* b = root.AddChild("b");
    cXmlNode* c = root.AddChild("c");
    ASSERT_TRUE(UnlinkXmlNode(root.firstChild, b));
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->previous, a);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(b->next, nullptr);
    // Node b has already left this list, so a second attempt reports failure and changes nothing.
    EXPECT_FALSE(UnlinkXmlNode(root.firstChild, b));
    ASSERT_TRUE(UnlinkXmlNode(root.firstChild, a));
    EXPECT_EQ(root.firstChild, c);
    EXPECT_EQ(c->previous, nullptr);
    // Unlinking hands the node to the caller, so a and b are deleted here, while c is still linked
    // below root.
    delete a;
    delete b;
}

TEST(XmlTree, AppendChildMovesBetweenParents)
{
    cXmlNode left(cNameId("left"));
    cXmlNode right(cNameId("right"));
    cXmlNode* moving = left.AddChild("x");
    left.AddChild("stays");
    right.AddChild("first");
    // The node is taken out of left before it is linked at the end of right, so it is not in two
    // lists at once.
    right.AppendChild(moving);
    EXPECT_EQ(left.CountChildren(), 1);
    EXPECT_EQ(NameOf(left.firstChild), "stays");
    EXPECT_EQ(right.CountChildren(), 2);
    EXPECT_EQ(right.firstChild->next, moving);
    ExpectConsistent(&left);
    ExpectConsistent(&right);
}

TEST(XmlTree, FindByPath)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "<r><a><b><c v=\"1\"/></b></a><z/></r>\n"));
    cNamePath path;
    // Path steps are separated by backslashes. A missing step ends the search, so a\x\c finds
    // nothing although a c exists deeper down. Misses are written as the text NameOf returns for
    // null.
    struct Case {
        const char* path;
        const char* found;
    } cases[] = {
        {"a", "a"},         {"a\\b", "b"}, {"a\\b\\c", "c"}, {"a\\x\\c", "<null>"}, {"a\\b\\x", "<null>"},
        {"x\\b", "<null>"}, {"z", "z"},
    };
    for (const Case& c : cases) {
        path.Set(c.path);
        EXPECT_EQ(NameOf(doc.root.FindByPath(path)), c.found) << c.path;
    }
    cNamePath empty;
    // An empty path stands for the first child, and gives null for a node without children.
    EXPECT_EQ(doc.root.FindByPath(empty), doc.root.firstChild);
    EXPECT_EQ(doc.root.FindChild("z")->FindByPath(empty), nullptr);
}

TEST(XmlTree, FindOrAddByPathCreatesEachElementOnce)
{
    cXmlNode root(cNameId("root"));
    // The first call creates both video and width and returns the last of them; the second finds
    // both and adds nothing.
    cXmlNode* first = root.FindOrAddByPath("video\\width");
    cXmlNode* second = root.FindOrAddByPath("video\\width");
    EXPECT_EQ(first, second);
    EXPECT_EQ(root.CountChildren(), 1);
    EXPECT_EQ(root.firstChild->CountChildren(), 1);
    EXPECT_EQ(NameOf(first), "width");
    EXPECT_EQ(first->parent, root.firstChild);
    EXPECT_EQ(root.FindOrAddByPath("video"), root.firstChild);
}

TEST(XmlTree, SwapExchangesContentsAndKeepsPositions)
{
    cXmlDocument doc;
    ASSERT_TRUE(ParseText(doc, "<old k=\"1\"><o1/></old>\n"));
    cXmlNode detached(cNameId("new"));
    detached.text = "t";
    detached.AddChild("n1");
    detached.AddChild("n2");
    detached.AddAttribute("a");

    // Name, text, children and attributes change sides, and the moved nodes must get their new
    // owner as parent, which the consistency checks confirm. The root itself stays without a
    // parent.
    doc.root.Swap(detached);
    EXPECT_EQ(NameOf(&doc.root), "new");
    EXPECT_EQ(doc.root.text, "t");
    EXPECT_EQ(doc.root.CountChildren(), 2);
    EXPECT_EQ(doc.root.parent, nullptr);
    ExpectConsistent(&doc.root);
    EXPECT_EQ(NameOf(&detached), "old");
    EXPECT_EQ(NameOf(detached.firstChild), "o1");
    ExpectConsistent(&detached);

    // Positions in a tree stay: swapping two siblings swaps what they hold.
    cXmlNode* n1 = doc.root.firstChild;
    cXmlNode* n2 = n1->next;
    n1->AddChild("under1");
    // The node n1 keeps its place as first child but now carries the name n2, while under1 has
    // moved below the node n2 points to.
    n1->Swap(*n2);
    EXPECT_EQ(doc.root.firstChild, n1);
    EXPECT_EQ(NameOf(n1), "n2");
    EXPECT_EQ(NameOf(n2->firstChild), "under1");
    EXPECT_EQ(n2->firstChild->parent, n2);
    EXPECT_EQ(n1->parent, &doc.root);
}

TEST(XmlTree, ResetRenamesAndEmpties)
{
    cXmlDocument doc;
    EXPECT_EQ(NameOf(&doc.root), "default");
    ASSERT_TRUE(ParseText(doc, "<a x=\"1\"><b/></a>\n"));
    // Reset drops children and attributes as well as the old name, so nothing of the parsed
    // document remains.
    doc.Reset("config");
    EXPECT_EQ(NameOf(&doc.root), "config");
    EXPECT_EQ(doc.root.firstChild, nullptr);
    EXPECT_EQ(doc.root.firstAttribute, nullptr);
}

TEST(XmlTree, LoadReadsTheWholeStreamWhateverItsPosition)
{
    cMemoryStream source = StreamOf("<cfg v=\"1\"/>\n");
    // Offset 5 is the v of the attribute. Reading from there would miss the tag name, so the
    // constructor must start from the beginning.
    source.Seek(5, 0);
    cXmlDocument doc(source);
    EXPECT_EQ(NameOf(&doc.root), "cfg");
    EXPECT_EQ(GetXmlAttributeText(&doc.root, "v", ""), "1");
}

} // namespace
