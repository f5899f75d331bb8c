// Rows scrolled past the line go; scrolled back, they return.
#include "input/ListClip.h"

#include "engine/GameObject.h"

void ListClip::OnEndOfFrame() {
    for (eng::GameObject* row : rows)
        if (row) row->SetActive(row->transform().position().y <= clipTop);
}
