// Rows scrolled past the line go; scrolled back, they return.
#include "input/ListClip.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "input/OffAndOn.h"

void ListClip::Remove(const eng::GameObject& row) {
    std::erase_if(rows, [&row](const Row& r) { return r.row == &row; });
}

void ListClip::OnEndOfFrame() {
    float line = clipTop;
    for (const Cover& c : covers)
        if (c.panel && c.panel->shouldBeOn && c.panel->gameObject().activeInHierarchy())
            line = std::min(line, c.line);
    // Without a line to clip at every row shows, wherever it is: no need to work out where.
    const bool clipping = line != std::numeric_limits<float>::infinity();
    for (const Row& r : rows)
        if (r.row)
            r.row->SetActive(!clipping ||
                             r.row->transform().TransformPoint({0, r.reach, 0}).y <= line);
}
