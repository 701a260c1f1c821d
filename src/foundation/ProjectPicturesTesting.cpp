/*
 * Empties the shared picture cache, so the next accessor call reloads.
 */
#include "foundation/ProjectPicturesTesting.h"

#include "foundation/ProjectPicturesState.h"

namespace ProjectPicturesTesting {

void Reset()
{
    ProjectPictures::Detail::Caches().clear();
}

} // namespace ProjectPicturesTesting
