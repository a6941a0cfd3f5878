#pragma once

// The per-user runtime folder that Qt's graphical side looks into when it starts, even offscreen. Login
// sessions set XDG_RUNTIME_DIR; a batch run from cron, ssh without a session, or a container often has none,
// and Qt then warns on standard error before choosing a folder of its own.
namespace RuntimeFolder {
// When XDG_RUNTIME_DIR is unset, points it (for this process only) at the folder Qt would choose, the
// temporary folder's runtime-USER, made private to the user. A folder that exists but is not ours and
// private is left alone, so that Qt still reports it.
void provideWhenUnset();
}  // namespace RuntimeFolder
