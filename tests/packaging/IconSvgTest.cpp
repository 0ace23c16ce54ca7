/*
 * Generates the icon as SVG text, parses it back and compares the elements with values written out
 * by hand. Parsing flattens the document into a list of start tags, which the second test groups
 * by element name. A shape is then addressed by its name and its position among its kind, so the
 * order of output matters.
 */
#include "packaging/IconSvg.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "app/AppIconDesign.h"

namespace {

struct Element {
    QString name;
    std::map<QString, QString> attributes;
};

// Returns elements in the order their start tags appear, with nesting dropped. Malformed input
// yields the elements read so far and sets the error, which is otherwise left alone, so callers
// check it before using the list.
std::vector<Element> Parse(const std::string& svg, QString* error) {
    std::vector<Element> elements;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    // The reader also reports its end after an error, so bad input cannot loop forever.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        Element e{reader.name().toString(), {}};
        for (const QXmlStreamAttribute& a : reader.attributes())
            e.attributes[a.name().toString()] = a.value().toString();
        elements.push_back(e);
    }
    if (reader.hasError())
        *error = reader.errorString();
    return elements;
}

TEST(IconSvg, IsWellFormedWithTheDesignsViewBox) {
    QString error;
    const std::vector<Element> elements = Parse(packaging::IconSvg(app::kAppIconDesign), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, "svg");
    EXPECT_EQ(elements.front().attributes.at("viewBox"), "0 0 32 32");
}

TEST(IconSvg, HasEveryShapeOfTheDesignInItsColour) {
    QString error;
    const std::vector<Element> elements = Parse(packaging::IconSvg(app::kAppIconDesign), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    std::map<QString, std::vector<std::map<QString, QString>>> shapes;  // by element name, in document order
    for (const Element& e : elements)
        shapes[e.name].push_back(e.attributes);
    // The counts are asserted first because the loop below indexes these lists unchecked. A
    // missing element name gives an empty list here and fails on its size.
    ASSERT_EQ(shapes["circle"].size(), 4u);
    ASSERT_EQ(shapes["line"].size(), 1u);
    ASSERT_EQ(shapes["rect"].size(), 3u);

    struct Attribute {
        const char* shape;
        std::size_t index;
        const char* name;
        const char* value;
    };
    // Values are compared as text, so the number format counts too: "10" would not match "10.0",
    // nor "#ff0000" its upper-case form.
    const Attribute expected[] = {
        // Three bodies and the arrow's tip; the tip is cut off where the frame begins.
        {"circle", 0, "cx", "10"},
        {"circle", 0, "r", "6"},
        {"circle", 0, "fill", "#ff0000"},
        {"circle", 1, "r", "4.5"},
        {"circle", 1, "fill", "#00ff00"},
        {"circle", 2, "fill", "#ffff00"},
        {"circle", 3, "cx", "26"},
        {"circle", 3, "r", "2.6"},
        {"circle", 3, "clip-path", "url(#above-frame)"},
        {"line", 0, "x1", "18"},
        {"line", 0, "y2", "30"},
        {"line", 0, "stroke", "#0000ff"},
        {"line", 0, "stroke-width", "1.8"},
        // The clip rectangle, the frame and the stage inside it.
        {"rect", 0, "height", "30.5"},
        {"rect", 1, "fill", "#808080"},
        {"rect", 1, "rx", "4"},
        {"rect", 2, "x", "1"},
        {"rect", 2, "width", "30"},
        {"rect", 2, "fill", "#c0c0c0"},
    };
    // A missing attribute makes at() throw, which fails the test and skips the remaining rows.
    for (const Attribute& a : expected)
        EXPECT_EQ(shapes[a.shape][a.index].at(a.name), a.value) << a.shape << " " << a.index << " " << a.name;
}

}  // namespace
