/*
 * Reads a comma-separated level description into a Layout row by row and throws on the first row
 * it cannot use, so a caller gets a complete layout or an exception.
 */
#include "Layout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {

Layout LoadLayout(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open layout " + file);
    Layout layout;
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        ++row;
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        std::string kind, cell;
        std::getline(ss, kind, ',');
        std::vector<float> v;
        try {
            while (std::getline(ss, cell, ',')) v.push_back(std::stof(cell));
        } catch (const std::exception&) {
            throw std::runtime_error(file + ":" + std::to_string(row) + ": not a number in '" + line + "'");
        }
        // index, x, y, z, yaw [, hx, hy, hz]
        bool isBox = kind == "ground" || kind == "box";
        // The first number is the row's index, which must be present but is not stored: boxes and
        // soldiers keep the order of their rows. A box row needs 8 numbers and a soldier row 5.
        if (v.size() != (isBox ? 8u : 5u) || (!isBox && kind != "soldier"))
            throw std::runtime_error(file + ":" + std::to_string(row) + ": unexpected row '" + line + "'");
        if (isBox) {
            LayoutBox b{{v[1], v[2], v[3]}, v[4], {v[5], v[6], v[7]}};
            if (kind == "ground") layout.ground = b;
            else layout.boxes.push_back(b);
        } else {
            layout.soldiers.push_back({{v[1], v[2], v[3]}, v[4]});
        }
    }
    return layout;
}

}  // namespace peer
