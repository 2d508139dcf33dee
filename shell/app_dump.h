// The program's own section of the `dump` report.
#pragma once

void RegisterShellDumpSection();
