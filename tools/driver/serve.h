#pragma once

namespace driver {

// klikzo-driver.exe --serve: runs one command per line of standard input, for as long as it
// stays open, and answers each on standard output. A test then pays for one Wine process, not
// one per command. The protocol is in tools/driver/README.md.
int Serve();

}  // namespace driver
