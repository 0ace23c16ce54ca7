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

std::vector<Element> Parse(const std::string& svg, QString* error) {
    std::vector<Element> elements;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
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
    std::vector<std::map<QString, QString>> circles, lines, rects;
    for (const Element& e : elements) {
        if (e.name == "circle")
            circles.push_back(e.attributes);
        else if (e.name == "line")
            lines.push_back(e.attributes);
        else if (e.name == "rect")
            rects.push_back(e.attributes);
    }
    // Three bodies and the arrow's tip; the tip is cut off where the frame begins.
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0].at("cx"), "10");
    EXPECT_EQ(circles[0].at("r"), "6");
    EXPECT_EQ(circles[0].at("fill"), "#ff0000");
    EXPECT_EQ(circles[1].at("r"), "4.5");
    EXPECT_EQ(circles[1].at("fill"), "#00ff00");
    EXPECT_EQ(circles[2].at("fill"), "#ffff00");
    EXPECT_EQ(circles[3].at("cx"), "26");
    EXPECT_EQ(circles[3].at("r"), "2.6");
    EXPECT_EQ(circles[3].at("clip-path"), "url(#above-frame)");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("x1"), "18");
    EXPECT_EQ(lines[0].at("y2"), "30");
    EXPECT_EQ(lines[0].at("stroke"), "#0000ff");
    EXPECT_EQ(lines[0].at("stroke-width"), "1.8");
    // The clip rectangle, the frame and the stage inside it.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].at("height"), "30.5");
    EXPECT_EQ(rects[1].at("fill"), "#808080");
    EXPECT_EQ(rects[1].at("rx"), "4");
    EXPECT_EQ(rects[2].at("x"), "1");
    EXPECT_EQ(rects[2].at("width"), "30");
    EXPECT_EQ(rects[2].at("fill"), "#c0c0c0");
}

}  // namespace
