// The batch: every listed picture stamped as stamp.ijm does and saved as
// tmpN.bmp. Argument: "outdir|file1|file2|...".
args = split(getArgument(), "|");
setBatchMode(true);
for (n = 1; n < args.length; n++) {
    open(args[n]);
    run("Set Scale...", "distance=" + getWidth() + " known=1000 unit=um");
    run("Scale Bar...", "width=100 height=4 font=14 color=White background=None location=[Lower Right] bold");
    saveAs("BMP", args[0] + "/tmp" + (n - 1) + ".bmp");
    close();
}
