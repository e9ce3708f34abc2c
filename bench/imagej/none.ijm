// Start-up only.
setBatchMode(true);
