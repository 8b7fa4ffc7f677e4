#pragma once

// The retention model's part of docs/accuracy.md: predicted retention times
// against measured ones, and what the migration integral assumes at an
// atmospheric outlet.

namespace accuracy {

void PrintRetention();

}  // namespace accuracy
