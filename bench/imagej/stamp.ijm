// Opens a picture, spans its width with 1000 um, stamps a 100 um scale bar
// into its pixels and saves it as BMP. Argument: "input|output".
args = split(getArgument(), "|");
setBatchMode(true);
open(args[0]);
run("Set Scale...", "distance=" + getWidth() + " known=1000 unit=um");
run("Scale Bar...", "width=100 height=4 font=14 color=White background=None location=[Lower Right] bold");
saveAs("BMP", args[1]);
close();
