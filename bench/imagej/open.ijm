// Opens one picture; the argument is its path.
setBatchMode(true);
open(getArgument());
close();
