#pragma once

namespace ProjectPicturesTesting {
// Forgets every cached picture, as at program start.
void Reset();
} // namespace ProjectPicturesTesting
